#pragma once
// Diagnostics: message levels and codes, the one message catalogue, and the
// typed report operations through which every component reports a problem.
//
// Components never format a message themselves: they pass a MessageCode and
// the nodes or values concerned. The catalogue's format text is the only
// format; everything passed in is data (names, values, entity texts of any
// length and content), cut to bounded buffers and never interpreted.
// Every message is counted against its level even when it is not shown.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "streams/encodings.h"

namespace vexa {

struct Document;
struct Node;
struct NodeAttr;

enum class ReportLevel : std::uint32_t {
  Info = 0,
  Warning = 1,
  Config = 2,
  Access = 3,
  Error = 4,
  BadDocument = 5,
  Fatal = 6,
};

/// Codes 1 to 90 are the general messages, 1001 to 1131 the accessibility
/// messages; the gaps are unassigned.
enum class MessageCode : std::uint32_t {
  EntityLacksSemicolon = 1,
  NumericRefLacksSemicolon = 2,
  UnknownEntity = 3,
  BareAmpersand = 4,
  AposOnlyInXml = 5,
  MissingEndTag = 6,
  MissingEndTagBefore = 7,
  DiscardingUnexpected = 8,
  NestedEmphasis = 9,
  UnexpectedReplacedByEndTag = 10,
  NotAllowedInElement = 11,
  MissingStartTag = 12,
  UnexpectedEndTag = 13,
  UsingBrInstead = 14,
  InsertingImplicitTag = 15,
  MissingQuoteMark = 16,
  InsertingTitle = 17,
  RepeatedFrameset = 18,
  CannotBeNested = 19,
  ObsoleteElementReplaced = 20,
  ProprietaryElement = 21,
  UnknownElement = 22,
  TrimmingEmpty = 23,
  StartTagMeantAsEndTag = 24,
  ShouldNotBeNested = 25,
  NotInsideNoframes = 26,
  ContentAfterBody = 27,
  DoctypeMismatch = 28,
  HyphensInComment = 29,
  MalformedComment = 30,
  DoubleHyphenInXmlComment = 31,
  EndTagMarkupInCData = 32,
  NamespaceMismatch = 33,
  DoctypeAfterElements = 34,
  MalformedDoctype = 35,
  UnexpectedEndOfFile = 36,
  DoctypeKeywordCase = 37,
  TooManyElements = 38,
  UnescapedElementInPre = 39,
  NestedQuotation = 40,
  ElementNotEmptyOrClosed = 41,
  EncodingVsStandardOutput = 42,
  MissingDoctype = 44,
  SpaceBeforeXmlDecl = 45,
  TooManyElementsIn = 46,
  UnexpectedEndTagIn = 47,
  UnknownAttribute = 48,
  InsertingAttribute = 49,
  AttributeLacksValue = 50,
  BadAttributeValue = 51,
  MissingTagEnd = 52,
  ProprietaryAttribute = 53,
  ProprietaryAttributeValue = 54,
  RepeatedAttributeDropped = 55,
  UseClientSideMap = 56,
  XmlAttributeInHtml = 57,
  UnexpectedQuoteMark = 58,
  MissingTrailingQuote = 59,
  IdNameMismatch = 60,
  BackslashInUri = 61,
  BackslashConverted = 62,
  UriNotEscaped = 63,
  EscapingUri = 64,
  NewlineInUri = 65,
  DuplicateAnchor = 66,
  RepeatedAttributeJoined = 68,
  UnexpectedEquals = 69,
  ValueNotLowerCase = 70,
  XmlIdSyntax = 71,
  InvalidAttributeName = 72,
  AttributeValueReplaced = 73,
  CannotCopyNameToId = 74,
  EndOfFileInAttributes = 75,
  VendorCharacterCode = 76,
  InvalidCharacterCode = 77,
  InvalidUtf8 = 78,
  InvalidUtf16 = 79,
  EncodingMismatch = 80,
  InvalidNumericReference = 82,
  ElementReplaced = 83,
  UnexpectedElementReplaced = 84,
  StartTagMeantAsEndTagNested = 85,
  MissingAttribute = 86,
  WhitespaceInUri = 87,
  EndTagMarkupEscaped = 88,
  UnexpectedEndTagReplaced = 89,
  PreviouslyMentioned = 90,
  ImgMissingAlt = 1001,
  ImgAltSuspiciousFilename = 1002,
  ImgAltSuspiciousFileSize = 1003,
  ImgAltSuspiciousPlaceholder = 1004,
  ImgAltSuspiciousTooLong = 1005,
  ImgMissingLongdescAndDLink = 1008,
  ImgMissingDLink = 1009,
  ImgMissingLongdesc = 1010,
  ImgButtonMissingAlt = 1012,
  AppletMissingAlternative = 1013,
  ObjectMissingAlternative = 1014,
  AudioMissingTranscriptWav = 1015,
  AudioMissingTranscriptAu = 1016,
  AudioMissingTranscriptAiff = 1017,
  AudioMissingTranscriptSnd = 1018,
  AudioMissingTranscriptRa = 1019,
  AudioMissingTranscriptRm = 1020,
  FrameMayRequireLongdesc = 1021,
  AreaMissingAlt = 1022,
  ScriptMissingNoscript = 1023,
  AsciiArtRequiresDescription = 1024,
  ServerMapRequiresTextLinks = 1025,
  MultimediaRequiresSyncText = 1026,
  ClientMapMissingTextLinks = 1027,
  ColorAloneImage = 1028,
  ColorAloneApplet = 1029,
  ColorAloneObject = 1030,
  ColorAloneScript = 1031,
  ColorAloneInput = 1032,
  PoorContrastText = 1033,
  PoorContrastLink = 1034,
  PoorContrastActiveLink = 1035,
  PoorContrastVisitedLink = 1036,
  DoctypeMissingAccess = 1037,
  UseStyleSheets = 1038,
  HeadersImproperlyNested = 1039,
  PotentialHeaderBold = 1040,
  PotentialHeaderItalics = 1041,
  PotentialHeaderUnderline = 1042,
  HeaderUsedToFormatText = 1043,
  ListUsageInvalidUl = 1044,
  ListUsageInvalidOl = 1045,
  ListUsageInvalidLi = 1046,
  IndicateLanguageChanges = 1047,
  LanguageNotIdentified = 1048,
  LanguageAttributeInvalid = 1049,
  DataTableMissingHeaders = 1050,
  DataTableMissingHeadersColumn = 1051,
  DataTableMissingHeadersRow = 1052,
  DataTableMayNeedColumnHeaders = 1053,
  DataTableMayNeedRowHeaders = 1054,
  LayoutTableLinearize = 1055,
  LayoutTableInvalidMarkup = 1056,
  TableMissingSummary = 1057,
  TableSummaryNull = 1058,
  TableSummarySpaces = 1059,
  TableSummaryPlaceholder = 1060,
  TableMissingCaption = 1061,
  TableMayNeedAbbreviations = 1062,
  TableAbbreviationsNull = 1063,
  TableAbbreviationsSpaces = 1064,
  StyleSheetsTestLink = 1065,
  StyleSheetsTestStyleElement = 1066,
  StyleSheetsTestStyleAttribute = 1067,
  FrameSourceInvalid = 1068,
  UpdateTextEquivalentsApplet = 1069,
  UpdateTextEquivalentsScript = 1070,
  UpdateTextEquivalentsObject = 1071,
  TestProgrammaticScript = 1072,
  TestProgrammaticObject = 1073,
  TestProgrammaticEmbed = 1074,
  TestProgrammaticApplet = 1075,
  FramesetMissingNoframes = 1076,
  NoframesNoValue = 1077,
  NoframesInvalidContent = 1078,
  NoframesInvalidLink = 1079,
  FlickerScript = 1080,
  FlickerObject = 1081,
  FlickerEmbed = 1082,
  FlickerApplet = 1083,
  FlickerAnimatedGif = 1084,
  RemoveBlinkMarquee = 1085,
  RemoveAutoRefresh = 1086,
  RemoveAutoRedirect = 1087,
  AccessibleScript = 1088,
  AccessibleObject = 1089,
  AccessibleApplet = 1090,
  AccessibleEmbed = 1091,
  ServerMapRequiresConversion = 1092,
  ScriptKeyboardOnMouseDown = 1093,
  ScriptKeyboardOnMouseUp = 1094,
  ScriptKeyboardOnClick = 1095,
  ScriptKeyboardOnMouseOver = 1096,
  ScriptKeyboardOnMouseOut = 1097,
  ScriptKeyboardOnMouseMove = 1098,
  NewWindowWarningNew = 1099,
  NewWindowWarningBlank = 1100,
  FormControlNeedsDefaultText = 1103,
  FormControlDefaultTextNull = 1104,
  FormControlDefaultTextSpaces = 1105,
  DeprecatedApplet = 1106,
  DeprecatedBasefont = 1107,
  DeprecatedCenter = 1108,
  DeprecatedDir = 1109,
  DeprecatedFont = 1110,
  DeprecatedIsindex = 1111,
  DeprecatedMenu = 1112,
  DeprecatedS = 1113,
  DeprecatedStrike = 1114,
  DeprecatedU = 1115,
  FrameMissingTitle = 1116,
  FrameTitleNull = 1117,
  FrameTitleSpaces = 1118,
  AssociateLabels = 1119,
  AssociateLabelsFor = 1120,
  AssociateLabelsId = 1121,
  LinkTextNotMeaningful = 1122,
  LinkTextMissing = 1123,
  LinkTextTooLong = 1124,
  LinkTextClickHere = 1125,
  MetadataMissing = 1128,
  MetadataMissingRedirect = 1130,
  SkipAsciiArt = 1131,
};

/// Working buffer sizes, terminator included.
inline constexpr std::size_t kMessageBufferSize = 2048;
inline constexpr std::size_t kPrefixBufferSize = 1024;
inline constexpr std::size_t kAttrNodeBufferSize = 64;
inline constexpr std::size_t kTagNodeBufferSize = 256;
inline constexpr std::size_t kCharCodeBufferSize = 32;

/// The catalogue's format text for a code, or null when the code has none.
const char* messageFormat(MessageCode code);

/// The prefix written before a message of the level ("Warning: "), or ""
/// for a level outside the table.
const char* levelPrefix(ReportLevel level);

/// The short description of a node that many messages start with ("<p>",
/// "</p>", "<!DOCTYPE>", "plain text", "XML declaration", the element name
/// or ""), cut to fit the buffer; always NUL-terminated.
void describeNode(const Node* node, char* buffer, std::size_t size);

// ---- Generic operations -------------------------------------------------

/// The core: counts the message against its level, and when the level is
/// shown writes the position prefix (only when line > 0 and column > 0), the
/// level prefix, the formatted text (cut to 2047 bytes) and a line break.
void reportMessage(Document& doc, ReportLevel level, int line, int column, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void reportMessageV(Document& doc, ReportLevel level, int line, int column, const char* format,
                    std::va_list args) __attribute__((format(printf, 5, 0)));

/// Without a position prefix.
void reportGeneral(Document& doc, ReportLevel level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
/// At the lexer's current position (none when there is no lexer).
void reportAtInput(Document& doc, ReportLevel level, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
/// At the node's position; without a node, as reportAtInput.
void reportAtNode(Document& doc, const Node* node, ReportLevel level, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

/// Formats into a 2048-byte buffer and writes it to the message stream with
/// no prefix and no added line break. Silent when quiet is set; counts nothing.
void writeMessageText(Document& doc, const char* format, ...) __attribute__((format(printf, 2, 3)));

// ---- Typed report operations --------------------------------------------
// A code outside an operation's list reports (and counts) nothing.

/// "Can't open \"%s\"\n" without position: level Error for input, output and
/// error files, Config for a configuration file.
void reportFileOpenFailure(Document& doc, const char* fileName, ReportLevel level);
/// "unknown option: %s", level Config, no position.
void reportUnknownOptionName(Document& doc, const char* optionName);
/// "missing or malformed argument for option: %s", level Config, no position.
void reportBadOptionArgument(Document& doc, const char* optionName);

/// EncodingMismatch only: names the charset of the encoding the input stream
/// is set to and of the one found (a byte-order mark). Sets charProblems 0x10.
void reportEncodingMismatch(Document& doc, MessageCode code, CharEncoding found);
/// VendorCharacterCode, InvalidCharacterCode, InvalidUtf8, InvalidUtf16,
/// InvalidNumericReference, at the input position; "discarding" or
/// "replacing" and the character code (decimal, or U+%04X for the UTF
/// codes). Sets the code's charProblems bit.
void reportCharacterProblem(Document& doc, MessageCode code, std::uint32_t characterCode,
                            bool discarded);
/// Codes 1 to 5, at the input position; a null entity text shows as "NULL".
void reportEntityProblem(Document& doc, MessageCode code, const char* entity);
/// Codes 48 to 75 except 67, and 87, at the node's position.
void reportAttributeProblem(Document& doc, const Node* node, const NodeAttr* attr,
                            MessageCode code);
/// MissingAttribute only, at the node's position.
void reportAttributeMissing(Document& doc, const Node* node, const char* attrName);
/// Codes 1001 to 1131 at level Access, at the node's position.
void reportAccessibilityProblem(Document& doc, const Node* node, MessageCode code);
/// NestedEmphasis, ObsoleteElementReplaced, NestedQuotation,
/// StartTagMeantAsEndTagNested. E is the element whose content was being
/// processed (may be null), N the node the message is about.
void reportElementNote(Document& doc, const Node* element, const Node* node, MessageCode code);
/// TrimmingEmpty, ElementReplaced.
void reportElementReplacement(Document& doc, const Node* element, const Node* node,
                              MessageCode code);
/// The tag warnings (DiscardingUnexpected is an error after a badly nested
/// form); NotAllowedInElement, TooManyElementsIn and UnexpectedEndTagIn are
/// followed by PreviouslyMentioned at Info while warnings are shown.
void reportTagProblem(Document& doc, const Node* element, const Node* node, MessageCode code);
/// The tag errors: UnexpectedEndTag, MissingQuoteMark, RepeatedFrameset,
/// UnknownElement, UnexpectedEndTagIn.
void reportTagFault(Document& doc, const Node* element, const Node* node, MessageCode code);

}  // namespace vexa
