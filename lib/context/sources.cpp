/*
 * Fills in the callbacks through which streams move bytes: a FILE with a push-back stack, a
 * ByteBuffer read by position, and a FILE as a sink. The FILE source allocates a record that
 * releaseFileSource frees, while the buffer source and the sink only point at the caller's object,
 * which must outlive them.
 */
#include "context/sources.h"

namespace vexa {

namespace {

struct FileSourceState {
  std::FILE* file = nullptr;
  ByteBuffer pushback;
};

}  // namespace

static int fileGetByte(void* data) {
  auto* state = static_cast<FileSourceState*>(data);
  if (state->pushback.size > 0) return state->pushback.popByte();
  const int c = std::getc(state->file);
  return c == EOF ? -1 : c;
}

static void fileUngetByte(void* data, int byte) {
  auto* state = static_cast<FileSourceState*>(data);
  state->pushback.putByte(static_cast<std::uint8_t>(byte));
}

static bool fileAtEnd(void* data) {
  auto* state = static_cast<FileSourceState*>(data);
  // A pushed-back byte still has to be read, so it rules out the end. feof turns true only after a
  // read has hit the end, not when the last byte is taken.
  if (state->pushback.size > 0) return false;
  return std::feof(state->file) != 0;
}

int initFileSource(Allocator& a, InputSource& source, std::FILE* file) {
  auto* state = newRecord<FileSourceState>(a);
  state->file = file;
  state->pushback.init(&a);
  source.data = state;
  source.getByte = fileGetByte;
  source.ungetByte = fileUngetByte;
  source.atEnd = fileAtEnd;
  return 0;
}

void releaseFileSource(InputSource& source, bool closeFile) {
  auto* state = static_cast<FileSourceState*>(source.data);
  if (!state) return;
  if (closeFile && state->file) std::fclose(state->file);
  // Fetched before the release, because the allocator is reachable only through the record about
  // to be freed.
  Allocator& a = *state->pushback.allocator;
  state->pushback.release();
  freeRecord(a, state);
  // Nulls data, so a second release returns early.
  source = InputSource{};
}

static int bufferGetByte(void* data) {
  auto* buffer = static_cast<ByteBuffer*>(data);
  if (buffer->next >= buffer->size) return -1;
  return buffer->bytes[buffer->next++];
}

// Steps back over the stored byte and ignores the one passed in; at position 0 it does nothing.
static void bufferUngetByte(void* data, int) {
  auto* buffer = static_cast<ByteBuffer*>(data);
  if (buffer->next > 0) --buffer->next;
}

static bool bufferAtEnd(void* data) {
  auto* buffer = static_cast<ByteBuffer*>(data);
  return buffer->next >= buffer->size;
}

void initBufferSource(InputSource& source, ByteBuffer& buffer) {
  source.data = &buffer;
  source.getByte = bufferGetByte;
  source.ungetByte = bufferUngetByte;
  source.atEnd = bufferAtEnd;
}

static void filePutByte(void* data, int byte) { std::putc(byte, static_cast<std::FILE*>(data)); }

// One call for the whole run: on an unbuffered file (standard error) that is
// one write, so a line written this way is never split by another writer.
static void filePutBytes(void* data, const std::uint8_t* bytes, std::size_t count) {
  std::fwrite(bytes, 1, count, static_cast<std::FILE*>(data));
}

void initFileSink(OutputSink& sink, std::FILE* file) {
  sink.data = file;
  sink.putByte = filePutByte;
  sink.putBytes = filePutBytes;
}

}  // namespace vexa
