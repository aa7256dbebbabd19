// Decoding: the bytes through an input stream in the encoding chosen by the
// first byte, with byte-order-mark sniffing and give-backs.

#include "context/byte_buffer.h"
#include "context/document.h"
#include "streams/input_stream.h"
#include "vexa/vexa.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vexa;
  if (size == 0) return 0;
  Document* doc = createDocument();
  setOption(doc, OptionId::ShowErrors, 0);  // count every message, print none
  setOption(doc, OptionId::TabSize, data[0] >> 4);
  ByteBuffer buffer;
  buffer.init(doc->allocator);
  buffer.attach(data + 1, static_cast<std::uint32_t>(size - 1));
  InputStream* in = openBufferInputStream(*doc, buffer, static_cast<CharEncoding>(data[0] % 14));
  (void)sniffByteOrderMark(*in);
  for (int n = 0, c; (c = readChar(*in)) != -1; ++n)
    if (n % 7 == 3) ungetChar(*in, c);
  releaseInputStream(in);
  releaseDocument(doc);
  return 0;
}
