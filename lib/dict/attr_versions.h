/*
 * Builds, entirely at compile time, the tables that decide which attributes an element accepts and
 * in which versions. Small builders turn brace lists into groups, attrList merges the groups one
 * after another through addPairs, and the results are constants, so a mistake in a list stops the
 * build instead of surfacing while a document is checked. At run time the queries in
 * attr_versions.cpp receive a list as a bare pointer without a length and walk it up to the first
 * AttrUnknown, which is why the end pair matters. The order of the arguments to attrList counts: a
 * further group has to follow the groups whose values it replaces.
 */
#pragma once
// The per-element attribute lists: for each element with a list, the
// attributes valid on it and the versions in which each one is.
//
// Each list is written in a compact form, expanded at compile time by
// attrList: whole groups (the HTML5 global attributes, the HTML 4 events with
// one version set, the core attributes A, B or H) and then the further pairs
// of that element. A further pair replaces the value a group gave the same
// attribute; any other repetition of an attribute does not compile. The
// expanded list ends with a pair whose id is AttrUnknown; unused room after it
// holds more such pairs.

#include <cstddef>

#include "dict/attrs.h"

namespace vexa {

// The enumerator AttrVersion (the version attribute) hides the pair type's name.
using VersionPair = struct AttrVersion;

/// A group of pairs; `further` marks the pairs of one element, which replace
/// the values its groups gave.
template <std::size_t N>
struct AttrPairs {
  // Each attribute may stand here once. A repeated id within one group is caught later, when
  // addPairs meets its second occurrence, whether the group is a further one or not.
  VersionPair pairs[N];
  bool further = false;
};

/// An expanded list, ended by a pair with id AttrUnknown.
template <std::size_t N>
struct AttrListOf {
  // N counts the end pair too, so at most N - 1 entries are real. Code that holds only a pointer
  // to the first pair cannot see size and depends on the AttrUnknown entry to stop.
  VersionPair pairs[N];
  std::size_t size = 0;  ///< Pairs before the end pair.
};

// Not constexpr on purpose: reaching it during the expansion of a list stops
// the compilation with its name in the message.
void attributeRepeatedInList();
// Works by the same trick as attributeRepeatedInList: addPairs calls it for an id that cannot be
// stored, and a call to a function that is not constexpr cannot be part of a constant expression.
void attributeIdOutOfRange();

// Pairs every id with one version set. N is deduced from the braces at the call, so a caller never
// states a length; where the result is stored in a constant of a fixed size, such as
// AttrPairs<52>, a missing or extra id makes the types differ and the build fails.
template <std::size_t N>
consteval AttrPairs<N> sameVersions(const AttrId (&ids)[N], VersionSet versions) {
  // The empty braces give each pair a value before the loop writes it and leave further false, so
  // the result counts as a plain group whose values may be replaced.
  AttrPairs<N> group{};
  for (std::size_t i = 0; i < N; ++i) group.pairs[i] = {ids[i], versions};
  return group;
}

/// A group of pairs, each with its own versions.
template <std::size_t N>
consteval AttrPairs<N> groupOf(const VersionPair (&pairs)[N]) {
  // As in sameVersions, further stays false here. That is the sole difference between the results
  // of groupOf and further for the same pairs.
  AttrPairs<N> group{};
  for (std::size_t i = 0; i < N; ++i) group.pairs[i] = pairs[i];
  return group;
}

/// The further pairs of one element.
template <std::size_t N>
consteval AttrPairs<N> further(const VersionPair (&pairs)[N]) {
  // The copy is spelled out: clang 14 rejects a consteval call on the
  // reference parameter here.
  AttrPairs<N> group{};
  // Arrays cannot be assigned as a whole, so the pairs are copied one by one, in the order
  // written.
  for (std::size_t i = 0; i < N; ++i) group.pairs[i] = pairs[i];
  // This flag is what lets addPairs overwrite a value. Without it, a pair such as AttrOnblur in
  // kAttrsA would collide with the one from kSetG and stop the build.
  group.further = true;
  return group;
}

/// The ten HTML 4 event attributes, all with the given versions.
consteval AttrPairs<10> events(VersionSet versions) {
  // The version set is a parameter because elements differ in when they gained these events:
  // kAttrsAbbr passes 0x60ffc, kAttrsBase 0x60000 and kAttrsBig 0xffc. None of the ten ids occurs
  // in kSetG, so both groups can be given to one attrList call.
  return sameVersions({AttrOnclick, AttrOndblclick, AttrOnkeydown, AttrOnkeypress, AttrOnkeyup, AttrOnmousedown,
                       AttrOnmousemove, AttrOnmouseout, AttrOnmouseover, AttrOnmouseup},
                      versions);
}

// Adds one group to a list under construction; fromFurther[i] tells whether
// pair i was given by a further pair.
template <std::size_t M, std::size_t N>
consteval void addPairs(AttrListOf<M>& list, bool (&fromFurther)[M], const AttrPairs<N>& group) {
  // Pairs are taken in order, and each one sees the effect of those before it. This is how a
  // repetition inside a single group is noticed as well as one between two groups.
  for (const VersionPair& pair : group.pairs) {
    // An AttrUnknown pair stored in the middle would look like the end of the list to pairFor and
    // hide everything after it. The second test keeps ids below kAttrRows.
    if (pair.id == AttrUnknown || pair.id >= kAttrRows) attributeIdOutOfRange();
    // Searches the pairs collected so far. When the loop stops with i equal to list.size, the
    // attribute is new; a smaller i is the position of its earlier pair. The cost is quadratic in
    // the length of the list, but it is paid by the compiler alone.
    std::size_t i = 0;
    while (i < list.size && list.pairs[i].id != pair.id) ++i;
    if (i < list.size) {
      // Only a further pair may replace a value, and only one a group gave.
      if (!group.further || fromFurther[i]) attributeRepeatedInList();
      // The new value replaces the old one and is not combined with it, so a further pair must
      // name every version it wants to keep. In kAttrsA, AttrOnblur arrives from kSetG with
      // 0x60000 and ends with 0x60ffc, which repeats the 0x60000 bits for that reason. The pair
      // keeps its position and size does not grow.
      list.pairs[i].versions = pair.versions;
      // From now on the value counts as given by a further pair, so a second further pair for the
      // same attribute is rejected rather than silently winning.
      fromFurther[i] = true;
      continue;
    }
    // There is room for this write: attrList sizes the array for the sum of all groups plus one,
    // and each pair handled advances size by one at most. The last slot is therefore never taken
    // by a real pair.
    list.pairs[list.size] = pair;
    // Remembers the origin of a new pair. A plain group that comes later and names the same
    // attribute is refused in any case; this entry also stops a later further pair from replacing
    // one that was itself further.
    fromFurther[list.size] = group.further;
    ++list.size;
  }
}

/// Expands groups and further pairs into one list, each attribute once.
template <std::size_t... N>
consteval AttrListOf<(N + ... + 0) + 1> attrList(const AttrPairs<N>&... groups) {
  // The length is the sum of the group sizes plus one for the end pair. For kAttrsA that is 52 +
  // 10 + 26 + 1 = 89. Four of the 26 further pairs (accesskey, onblur, onfocus, tabindex) replace
  // values from kSetG, so size becomes 84, the end pair sits at index 84 and four spare pairs
  // follow it. The empty braces fill all slots up front, which is what puts the end pair in place
  // without writing it explicitly.
  AttrListOf<(N + ... + 0) + 1> list{};
  // Lives only during the expansion and runs parallel to list.pairs. It is shared by all the
  // addPairs calls below, which the comma fold runs from left to right, so a later group knows
  // what earlier ones supplied.
  bool fromFurther[(N + ... + 0) + 1] = {};
  (addPairs(list, fromFurther, groups), ...);
  // No check of the end pair is needed here, because addPairs refuses AttrUnknown as input and
  // leaves the last slot untouched.
  return list;
}

/// The versions of the attribute in an expanded list, 0 when it has none.
template <std::size_t M>
consteval VersionSet versionsInList(const AttrListOf<M>& list, AttrId id) {
  // Bounded by size and not by the end pair, so asking for AttrUnknown gives 0 instead of matching
  // the end of the list. Being consteval, this works only on lists and ids known to the compiler;
  // tagAttrVersions answers the same question at run time, also with 0 for an attribute that is
  // not listed.
  for (std::size_t i = 0; i < list.size; ++i)
    if (list.pairs[i].id == id) return list.pairs[i].versions;
  return 0;
}

// G: the HTML5 global attributes and event handlers.
inline constexpr AttrPairs<52> kSetG = sameVersions({
    AttrAccesskey, AttrContenteditable, AttrContextmenu, AttrDraggable, AttrDropzone, AttrHidden,
    AttrSpellcheck, AttrTabindex, AttrOnabort, AttrOnblur, AttrOncanplay, AttrOncanplaythrough,
    AttrOnchange, AttrOncontextmenu, AttrOncuechange, AttrOndrag, AttrOndragend, AttrOndragenter,
    AttrOndragleave, AttrOndragover, AttrOndragstart, AttrOndrop, AttrOndurationchange, AttrOnemptied,
    AttrOnended, AttrOnerror, AttrOnfocus, AttrOninput, AttrOninvalid, AttrOnload,
    AttrOnloadeddata, AttrOnloadedmetadata, AttrOnloadstart, AttrOnmousewheel, AttrOnpause, AttrOnplay,
    AttrOnplaying, AttrOnprogress, AttrOnratechange, AttrOnreadystatechange, AttrOnreset, AttrOnscroll,
    AttrOnseeked, AttrOnseeking, AttrOnselect, AttrOnshow, AttrOnstalled, AttrOnsubmit,
    AttrOnsuspend, AttrOntimeupdate, AttrOnvolumechange, AttrOnwaiting}, 0x60000);

// A, B and H: class, dir, id, lang, style, title and, for A and B, xmlns and xml:lang.
// clang-format off
inline constexpr AttrPairs<8> kSetA = groupOf({
    {AttrClass, 0x61ffc}, {AttrDir, 0x60ffc}, {AttrID, 0x61ffc}, {AttrLang, 0x607fc},
    {AttrStyle, 0x60ffc}, {AttrTitle, 0x61ffc}, {AttrXmlns, 0x61800}, {AttrXmlLang, 0x1f00}});
// Differs from kSetA in one bit: class, id, title, xmlns and xml:lang lack 0x1000 here, for
// example 0x60ffc against 0x61ffc for class. The values of dir, lang and style are equal in both
// sets. Swapping one set for the other thus changes the answer for five attributes.
inline constexpr AttrPairs<8> kSetB = groupOf({
    {AttrClass, 0x60ffc}, {AttrDir, 0x60ffc}, {AttrID, 0x60ffc}, {AttrLang, 0x607fc},
    {AttrStyle, 0x60ffc}, {AttrTitle, 0x60ffc}, {AttrXmlns, 0x60800}, {AttrXmlLang, 0xf00}});
// clang-format on
inline constexpr AttrPairs<6> kSetH = sameVersions({AttrClass, AttrDir, AttrID, AttrLang, AttrStyle, AttrTitle}, 0x60000);

// The lists in TagId order. Every element of the table has one except the
// proprietary elements (align, bgsound, blink, comment, embed, ilayer, keygen,
// layer, marquee, multicol, nobr, noembed, nolayer, nosave, server, servlet,
// spacer, wbr).
// clang-format off
inline constexpr auto kAttrsA = attrList(kSetG, events(0x60ffc), further({
    {AttrAccesskey, 0x61ffc}, {AttrCharset, 0x1ffc}, {AttrClass, 0x61ffc}, {AttrCoords, 0xffc},
    {AttrDir, 0x60ffc}, {AttrHref, 0x61fff}, {AttrHreflang, 0x61ffc}, {AttrID, 0x61ffc},
    {AttrLang, 0x607fc}, {AttrMedia, 0x60000}, {AttrMethods, 0x1}, {AttrName, 0x7ff},
    {AttrOnblur, 0x60ffc}, {AttrOnfocus, 0x60ffc}, {AttrRel, 0x61fff}, {AttrRev, 0x1fff},
    {AttrSdapref, 0x1}, {AttrShape, 0xffc}, {AttrStyle, 0x60ffc}, {AttrTabindex, 0x61ffc},
    {AttrTarget, 0x606d8}, {AttrTitle, 0x61fff}, {AttrType, 0x61ffc}, {AttrUrn, 0x1},
    {AttrXmlns, 0x61800}, {AttrXmlLang, 0x1f00}}));
// The plain case, with no further pairs and no overlap: 52 + 10 + 8 = 70 pairs and the end pair at
// index 70. An attribute known to the program but absent from the list, such as href, makes
// attrVersionsIn return kProprietaryVersions.
inline constexpr auto kAttrsAbbr = attrList(kSetG, events(0x60ffc), kSetA);
// Without kSetG, attributes such as tabindex or hidden are not listed for this element at all. The
// further pairs replace nothing here; they simply add the core attributes with values that differ
// from those of the shared sets.
inline constexpr auto kAttrsAcronym = attrList(events(0xffc), further({
    {AttrClass, 0x1ffc}, {AttrDir, 0xffc}, {AttrID, 0x1ffc}, {AttrLang, 0x7fc}, {AttrStyle, 0xffc},
    {AttrTitle, 0x1ffc}, {AttrXmlns, 0x61800}, {AttrXmlLang, 0x1f00}}));
inline constexpr auto kAttrsAddress = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}, {AttrSdapref, 0x1}}));
// No events group is given, so the event attributes are absent and attrVersionsIn answers
// kProprietaryVersions for them.
inline constexpr auto kAttrsApplet = attrList(further({
    {AttrAlign, 0x6da}, {AttrAlt, 0x6da}, {AttrArchive, 0x6d8}, {AttrClass, 0x6d8},
    {AttrCode, 0x6da}, {AttrCodebase, 0x6da}, {AttrHeight, 0x6da}, {AttrHspace, 0x6da},
    {AttrID, 0x6d8}, {AttrName, 0x6da}, {AttrObject, 0x6d8}, {AttrStyle, 0x6d8},
    {AttrTitle, 0x6d8}, {AttrVspace, 0x6da}, {AttrWidth, 0x6da}}));
// Accesskey, onblur, onfocus and tabindex are repeated to widen the 0x60000 from kSetG to 0x60ffc.
// Leaving one out would still compile but would quietly narrow that attribute to 0x60000.
inline constexpr auto kAttrsArea = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrAccesskey, 0x60ffc}, {AttrAlt, 0x60ffe}, {AttrCoords, 0x60ffe}, {AttrHref, 0x60ffe},
    {AttrHreflang, 0x60000}, {AttrMedia, 0x60000}, {AttrNohref, 0xffe}, {AttrOnblur, 0x60ffc},
    {AttrOnfocus, 0x60ffc}, {AttrRel, 0x60000}, {AttrShape, 0x60ffe}, {AttrTabindex, 0x60ffc},
    {AttrTarget, 0x606d8}, {AttrType, 0x60000}}));
inline constexpr auto kAttrsB = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrSdaform, 0x1}}));
// The core attributes are spelled out one by one because their values differ: id has 0x60700 while
// class and title have 0x60000. No xml:lang is listed, although kSetA and kSetB would have brought
// it in.
inline constexpr auto kAttrsBase = attrList(kSetG, events(0x60000), further({
    {AttrClass, 0x60000}, {AttrDir, 0x60000}, {AttrHref, 0x61fff}, {AttrID, 0x60700},
    {AttrLang, 0x60000}, {AttrStyle, 0x60000}, {AttrTarget, 0x606d8}, {AttrTitle, 0x60000},
    {AttrXmlns, 0x61800}}));
inline constexpr auto kAttrsBasefont = attrList(further({
    {AttrColor, 0x6d8}, {AttrFace, 0x6d8}, {AttrID, 0x6d8}, {AttrSize, 0x6da}}));
// The events are narrower than the core attributes here: 0x60700 for onclick, but 0x60ffc for
// class from kSetB.
inline constexpr auto kAttrsBdo = attrList(kSetG, events(0x60700), kSetB);
inline constexpr auto kAttrsBig = attrList(events(0xffc), further({
    {AttrClass, 0xffc}, {AttrDir, 0xffc}, {AttrID, 0xffc}, {AttrLang, 0x7fc}, {AttrStyle, 0xffc},
    {AttrTitle, 0xffc}, {AttrXmlns, 0x60800}, {AttrXmlLang, 0xf00}}));
inline constexpr auto kAttrsBlockquote = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrCite, 0x61ffc}, {AttrSdaform, 0x1}}));
// Onload replaces the value from kSetG, while onunload and the other handlers are not in that
// group and are added. With 22 further pairs the array has 52 + 10 + 8 + 22 + 1 = 93 slots, of
// which 91 hold attributes.
inline constexpr auto kAttrsBody = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlink, 0x6da}, {AttrBackground, 0x6da}, {AttrBgcolor, 0x6da}, {AttrLink, 0x6da},
    {AttrOnafterprint, 0x60000}, {AttrOnbeforeprint, 0x60000}, {AttrOnbeforeunload, 0x60000},
    {AttrOnhashchange, 0x60000}, {AttrOnload, 0x60ffc}, {AttrOnmessage, 0x60000},
    {AttrOnoffline, 0x60000}, {AttrOnonline, 0x60000}, {AttrOnpagehide, 0x60000},
    {AttrOnpageshow, 0x60000}, {AttrOnpopstate, 0x60000}, {AttrOnredo, 0x60000},
    {AttrOnresize, 0x60000}, {AttrOnstorage, 0x60000}, {AttrOnundo, 0x60000},
    {AttrOnunload, 0x60ffc}, {AttrText, 0x6da}, {AttrVlink, 0x6da}}));
// Class, id, style and title reach back further than dir and lang, which have only 0x60000, so
// kSetA would give wrong values for the last two unless they were replaced.
inline constexpr auto kAttrsBr = attrList(kSetG, events(0x60000), further({
    {AttrClass, 0x61ffc}, {AttrClear, 0x6da}, {AttrDir, 0x60000}, {AttrID, 0x61ffc},
    {AttrLang, 0x60000}, {AttrSdapref, 0x1}, {AttrStyle, 0x60ffc}, {AttrTitle, 0x61ffc},
    {AttrXmlns, 0x61800}}));
inline constexpr auto kAttrsButton = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrAccesskey, 0x60ffc}, {AttrAutofocus, 0x60000}, {AttrDisabled, 0x60ffc},
    {AttrForm, 0x60000}, {AttrFormaction, 0x60000}, {AttrFormenctype, 0x60000},
    {AttrFormmethod, 0x60000}, {AttrFormnovalidate, 0x60000}, {AttrFormtarget, 0x60000},
    {AttrName, 0x60ffc}, {AttrOnblur, 0x60ffc}, {AttrOnfocus, 0x60ffc}, {AttrTabindex, 0x60ffc},
    {AttrType, 0x60ffc}, {AttrValue, 0x60ffc}}));
// Align shares no bit with 0x60000, the value of the HTML5 global attributes. It still overlaps
// kStandardVersions, so isVendorAttr does not report it; its effect is on the versions passed to
// narrowVersionsForAttr.
inline constexpr auto kAttrsCaption = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6da}}));
inline constexpr auto kAttrsCenter = attrList(events(0x6d8), further({
    {AttrClass, 0x6d8}, {AttrDir, 0x6d8}, {AttrID, 0x6d8}, {AttrLang, 0x6d8}, {AttrStyle, 0x6d8},
    {AttrTitle, 0x6d8}, {AttrXmlLang, 0x600}}));
inline constexpr auto kAttrsCite = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsCode = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsCol = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrAlign, 0xffc}, {AttrChar, 0xffc}, {AttrCharoff, 0xffc}, {AttrSpan, 0x60ffc},
    {AttrValign, 0xffc}, {AttrWidth, 0xffc}}));
// Holds the same pairs as kAttrsCol; a change to one of the two usually raises the question for
// the other.
inline constexpr auto kAttrsColgroup = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrAlign, 0xffc}, {AttrChar, 0xffc}, {AttrCharoff, 0xffc}, {AttrSpan, 0x60ffc},
    {AttrValign, 0xffc}, {AttrWidth, 0xffc}}));
inline constexpr auto kAttrsDd = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsDel = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrCite, 0x60ffc}, {AttrDatetime, 0x60ffc}}));
inline constexpr auto kAttrsDfn = attrList(kSetG, events(0x60ffc), kSetA);
inline constexpr auto kAttrsDir = attrList(events(0x6d8), further({
    {AttrClass, 0x6d8}, {AttrCompact, 0x6db}, {AttrDir, 0x6d8}, {AttrID, 0x6d8}, {AttrLang, 0x6d8},
    {AttrSdaform, 0x1}, {AttrSdapref, 0x1}, {AttrStyle, 0x6d8}, {AttrTitle, 0x6d8},
    {AttrXmlLang, 0x600}}));
inline constexpr auto kAttrsDiv = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6da}}));
inline constexpr auto kAttrsDl = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrCompact, 0x6db}, {AttrSdaform, 0x1}, {AttrSdapref, 0x1}}));
inline constexpr auto kAttrsDt = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsEm = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsFieldset = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrDisabled, 0x60000}, {AttrForm, 0x60000}, {AttrName, 0x60000}}));
inline constexpr auto kAttrsFont = attrList(further({
    {AttrClass, 0x6d8}, {AttrColor, 0x6da}, {AttrDir, 0x6d8}, {AttrFace, 0x6d8}, {AttrID, 0x6d8},
    {AttrLang, 0x6d8}, {AttrSize, 0x6da}, {AttrStyle, 0x6d8}, {AttrTitle, 0x6d8},
    {AttrXmlLang, 0x600}}));
// Onreset and onsubmit are in kSetG with 0x60000 and are widened here to 0x60ffc. Other elements
// that use kSetG without such a pair keep the narrower value for them.
inline constexpr auto kAttrsForm = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAccept, 0xfe0}, {AttrAcceptCharset, 0x60ffc}, {AttrAction, 0x61fff},
    {AttrAutocomplete, 0x60000}, {AttrEnctype, 0x61fff}, {AttrMethod, 0x61fff},
    {AttrName, 0x606e0}, {AttrNovalidate, 0x60000}, {AttrOnreset, 0x60ffc},
    {AttrOnsubmit, 0x60ffc}, {AttrSdapref, 0x1}, {AttrSdasuff, 0x1}, {AttrTarget, 0x606d8}}));
// Every value is 0x490, and neither kSetG nor events is used, so even dir and lang are missing
// from this list.
inline constexpr auto kAttrsFrame = attrList(further({
    {AttrClass, 0x490}, {AttrFrameborder, 0x490}, {AttrID, 0x490}, {AttrLongdesc, 0x490},
    {AttrMarginheight, 0x490}, {AttrMarginwidth, 0x490}, {AttrName, 0x490}, {AttrNoresize, 0x490},
    {AttrScrolling, 0x490}, {AttrSrc, 0x490}, {AttrStyle, 0x490}, {AttrTitle, 0x490}}));
inline constexpr auto kAttrsFrameset = attrList(further({
    {AttrClass, 0x490}, {AttrCols, 0x490}, {AttrID, 0x490}, {AttrOnload, 0x490},
    {AttrOnunload, 0x490}, {AttrRows, 0x490}, {AttrStyle, 0x490}, {AttrTitle, 0x490}}));
// The lists for H1 to H6 are equal pair by pair but are separate constants, so a change meant for
// all headings has to be made six times.
inline constexpr auto kAttrsH1 = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6da}, {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsH2 = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6da}, {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsH3 = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6da}, {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsH4 = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6da}, {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsH5 = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6da}, {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsH6 = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6da}, {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsHead = attrList(kSetG, events(0x60000), further({
    {AttrClass, 0x60000}, {AttrDir, 0x60ffc}, {AttrID, 0x60700}, {AttrLang, 0x607fc},
    {AttrProfile, 0x1ffc}, {AttrStyle, 0x60000}, {AttrTitle, 0x60000}, {AttrXmlns, 0x61800},
    {AttrXmlLang, 0x1f00}}));
// Dir and lang are narrower than in the shared sets: 0x60fe0 and 0x607e0 instead of 0x60ffc and
// 0x607fc, each lacking the bits 0x1c.
inline constexpr auto kAttrsHr = attrList(kSetG, events(0x60ffc), further({
    {AttrAlign, 0x6da}, {AttrClass, 0x60ffc}, {AttrDir, 0x60fe0}, {AttrID, 0x60ffc},
    {AttrLang, 0x607e0}, {AttrNoshade, 0x6da}, {AttrSdapref, 0x1}, {AttrSize, 0x6da},
    {AttrStyle, 0x60ffc}, {AttrTitle, 0x60ffc}, {AttrWidth, 0x6da}, {AttrXmlns, 0x60800},
    {AttrXmlLang, 0xf00}}));
// Xmlns has 0x61f00 here, which adds the bits 0x700 to the 0x61800 of kSetA.
inline constexpr auto kAttrsHtml = attrList(kSetG, events(0x60000), further({
    {AttrClass, 0x60000}, {AttrDir, 0x60ffc}, {AttrID, 0x60700}, {AttrLang, 0x607fc},
    {AttrManifest, 0x60000}, {AttrSdaform, 0x1}, {AttrStyle, 0x60000}, {AttrTitle, 0x60000},
    {AttrVersion, 0x18db}, {AttrXmlns, 0x61f00}, {AttrXmlLang, 0x1f00}}));
inline constexpr auto kAttrsI = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsIframe = attrList(kSetG, events(0x60000), further({
    {AttrAlign, 0x6d8}, {AttrClass, 0x606d8}, {AttrDir, 0x60000}, {AttrFrameborder, 0x6d8},
    {AttrHeight, 0x606d8}, {AttrID, 0x606d8}, {AttrLang, 0x60000}, {AttrLongdesc, 0x6d8},
    {AttrMarginheight, 0x6d8}, {AttrMarginwidth, 0x6d8}, {AttrName, 0x606d8},
    {AttrSandbox, 0x60000}, {AttrScrolling, 0x6d8}, {AttrSeamless, 0x60000}, {AttrSrc, 0x606d8},
    {AttrSrcdoc, 0x60000}, {AttrStyle, 0x606d8}, {AttrTitle, 0x606d8}, {AttrWidth, 0x606d8}}));
// Alt and src carry 0x61fff, the full value of kStandardVersions, so they leave all the standard
// versions open when a document is narrowed. Height and width, with 0x61ffe, exclude the lowest
// bit.
inline constexpr auto kAttrsImg = attrList(kSetG, events(0x60ffc), further({
    {AttrAlign, 0x6db}, {AttrAlt, 0x61fff}, {AttrBorder, 0x6da}, {AttrClass, 0x61ffc},
    {AttrDir, 0x607fc}, {AttrHeight, 0x61ffe}, {AttrHspace, 0x6da}, {AttrID, 0x61ffc},
    {AttrIsmap, 0x60fff}, {AttrLang, 0x607fc}, {AttrLongdesc, 0x1ffc}, {AttrName, 0x6e0},
    {AttrSdapref, 0x1}, {AttrSrc, 0x61fff}, {AttrStyle, 0x60ffc}, {AttrTitle, 0x61ffc},
    {AttrUsemap, 0x60ffe}, {AttrVspace, 0x6da}, {AttrWidth, 0x61ffe}, {AttrXmlns, 0x61800},
    {AttrXmlLang, 0x1f00}}));
// With 40 further pairs, the array has 52 + 10 + 8 + 40 + 1 = 111 slots. Six of them (accesskey,
// onblur, onchange, onfocus, onselect, tabindex) replace values from kSetG, so 104 attributes
// remain and six spare pairs follow the end pair.
inline constexpr auto kAttrsInput = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAccept, 0x60ffc}, {AttrAccesskey, 0x61ffc}, {AttrAlign, 0x6db}, {AttrAlt, 0x60ffc},
    {AttrAutocomplete, 0x60000}, {AttrAutofocus, 0x60000}, {AttrChecked, 0x61fff},
    {AttrDirname, 0x60000}, {AttrDisabled, 0x60ffc}, {AttrForm, 0x60000},
    {AttrFormaction, 0x60000}, {AttrFormenctype, 0x60000}, {AttrFormmethod, 0x60000},
    {AttrFormnovalidate, 0x60000}, {AttrFormtarget, 0x60000}, {AttrHeight, 0x60000},
    {AttrIsmap, 0xe0}, {AttrList, 0x60000}, {AttrMax, 0x60000}, {AttrMaxlength, 0x61fff},
    {AttrMin, 0x60000}, {AttrMultiple, 0x60000}, {AttrName, 0x61fff}, {AttrOnblur, 0x60ffc},
    {AttrOnchange, 0x60ffc}, {AttrOnfocus, 0x60ffc}, {AttrOnselect, 0x60ffc},
    {AttrPattern, 0x60000}, {AttrPlaceholder, 0x60000}, {AttrReadonly, 0x60ffc},
    {AttrRequired, 0x60000}, {AttrSdapref, 0x1}, {AttrSize, 0x61fff}, {AttrSrc, 0x61fff},
    {AttrStep, 0x60000}, {AttrTabindex, 0x60ffc}, {AttrType, 0x61fff}, {AttrUsemap, 0xffc},
    {AttrValue, 0x61fff}, {AttrWidth, 0x60000}}));
inline constexpr auto kAttrsIns = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrCite, 0x60ffc}, {AttrDatetime, 0x60ffc}}));
inline constexpr auto kAttrsIsindex = attrList(further({
    {AttrClass, 0x6d8}, {AttrDir, 0x6d8}, {AttrID, 0x6d8}, {AttrLang, 0x6d8}, {AttrPrompt, 0x6da},
    {AttrSdapref, 0x1}, {AttrStyle, 0x6d8}, {AttrTitle, 0x6d8}, {AttrXmlLang, 0x600}}));
inline constexpr auto kAttrsKbd = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsLabel = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAccesskey, 0x61ffc}, {AttrFor, 0x61ffc}, {AttrForm, 0x60000}, {AttrOnblur, 0x60ffc},
    {AttrOnfocus, 0x60ffc}}));
inline constexpr auto kAttrsLegend = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrAccesskey, 0x60ffc}, {AttrAlign, 0x6d8}}));
inline constexpr auto kAttrsLi = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}, {AttrType, 0x6da}, {AttrValue, 0x606da}}));
// Target has 0x6d8 here but 0x606d8 in kAttrsA: the same attribute may differ between elements,
// which is why the queries need the element and not just the attribute.
inline constexpr auto kAttrsLink = attrList(kSetG, events(0x60ffc), further({
    {AttrCharset, 0x1ffc}, {AttrClass, 0x61ffc}, {AttrDir, 0x60ffc}, {AttrHref, 0x61fff},
    {AttrHreflang, 0x61ffc}, {AttrID, 0x61ffc}, {AttrLang, 0x607fc}, {AttrMedia, 0x61ffc},
    {AttrMethods, 0x1}, {AttrRel, 0x61fff}, {AttrRev, 0x1fff}, {AttrSdapref, 0x1},
    {AttrSizes, 0x60000}, {AttrStyle, 0x60ffc}, {AttrTarget, 0x6d8}, {AttrTitle, 0x61fff},
    {AttrType, 0x61ffc}, {AttrUrn, 0x1}, {AttrXmlns, 0x61800}, {AttrXmlLang, 0x1f00}}));
// Only these two attributes are listed. Even class or id gets kProprietaryVersions from
// attrVersionsIn on this element.
inline constexpr auto kAttrsListing = attrList(further({
    {AttrSdaform, 0x1}, {AttrSdapref, 0x1}}));
inline constexpr auto kAttrsMap = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrName, 0x607fe}}));
inline constexpr auto kAttrsMenu = attrList(kSetG, events(0x606d8), further({
    {AttrClass, 0x606d8}, {AttrCompact, 0x6db}, {AttrDir, 0x606d8}, {AttrID, 0x606d8},
    {AttrLabel, 0x60000}, {AttrLang, 0x606d8}, {AttrSdaform, 0x1}, {AttrSdapref, 0x1},
    {AttrStyle, 0x606d8}, {AttrTitle, 0x606d8}, {AttrType, 0x60000}, {AttrXmlLang, 0x600}}));
inline constexpr auto kAttrsMeta = attrList(kSetG, events(0x60000), further({
    {AttrCharset, 0x60000}, {AttrClass, 0x60000}, {AttrContent, 0x61fff}, {AttrDir, 0x60ffc},
    {AttrHttpEquiv, 0x61fff}, {AttrID, 0x60700}, {AttrLang, 0x607fc}, {AttrName, 0x61fff},
    {AttrScheme, 0x1ffc}, {AttrStyle, 0x60000}, {AttrTitle, 0x60000}, {AttrXmlns, 0x61800},
    {AttrXmlLang, 0x1f00}}));
// Equal pair by pair to kAttrsCenter and kAttrsStrike. Xmlns is in none of the three.
inline constexpr auto kAttrsNoframes = attrList(events(0x6d8), further({
    {AttrClass, 0x6d8}, {AttrDir, 0x6d8}, {AttrID, 0x6d8}, {AttrLang, 0x6d8}, {AttrStyle, 0x6d8},
    {AttrTitle, 0x6d8}, {AttrXmlLang, 0x600}}));
inline constexpr auto kAttrsNoscript = attrList(kSetG, events(0x60ffc), kSetB);
inline constexpr auto kAttrsObject = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6d8}, {AttrArchive, 0x1ffc}, {AttrBorder, 0x6d8}, {AttrClassid, 0x1ffc},
    {AttrCodebase, 0x1ffc}, {AttrCodetype, 0x1ffc}, {AttrData, 0x61ffc}, {AttrDeclare, 0x1ffc},
    {AttrForm, 0x60000}, {AttrHeight, 0x61ffc}, {AttrHspace, 0x6d8}, {AttrName, 0x61ffc},
    {AttrStandby, 0x1ffc}, {AttrTabindex, 0x61ffc}, {AttrType, 0x61ffc}, {AttrUsemap, 0x60ffc},
    {AttrVspace, 0x6d8}, {AttrWidth, 0x61ffc}}));
inline constexpr auto kAttrsOl = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrCompact, 0x6db}, {AttrReversed, 0x60000}, {AttrSdaform, 0x1}, {AttrStart, 0x606da},
    {AttrType, 0x6da}}));
inline constexpr auto kAttrsOptgroup = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrDisabled, 0x60ffc}, {AttrLabel, 0x60ffc}}));
inline constexpr auto kAttrsOption = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrDisabled, 0x60ffc}, {AttrLabel, 0x60ffc}, {AttrSdaform, 0x1}, {AttrSdapref, 0x1},
    {AttrSelected, 0x61fff}, {AttrValue, 0x61fff}}));
inline constexpr auto kAttrsP = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6da}, {AttrSdaform, 0x1}}));
// Id and name go far beyond 0x60000, while class, dir, lang, style and title have that value
// alone, so the core attributes cannot be treated as one group here.
inline constexpr auto kAttrsParam = attrList(kSetG, events(0x60000), further({
    {AttrClass, 0x60000}, {AttrDir, 0x60000}, {AttrID, 0x61ffc}, {AttrLang, 0x60000},
    {AttrName, 0x61ffe}, {AttrStyle, 0x60000}, {AttrTitle, 0x60000}, {AttrType, 0x1ffc},
    {AttrValue, 0x61ffe}, {AttrValuetype, 0x1ffc}, {AttrXmlns, 0x61800}}));
inline constexpr auto kAttrsPlaintext = attrList(further({
    {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsPre = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}, {AttrWidth, 0x6db}, {AttrXmlSpace, 0x1f00}}));
inline constexpr auto kAttrsQ = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrCite, 0x61ffc}}));
// The lists for Rb, Rbc and Rtc are equal. They have xml:lang with 0x800 but no lang, and xmlns is
// the only attribute in them that goes beyond 0x800.
inline constexpr auto kAttrsRb = attrList(events(0x800), further({
    {AttrClass, 0x800}, {AttrDir, 0x800}, {AttrID, 0x800}, {AttrStyle, 0x800}, {AttrTitle, 0x800},
    {AttrXmlns, 0x60800}, {AttrXmlLang, 0x800}}));
inline constexpr auto kAttrsRbc = attrList(events(0x800), further({
    {AttrClass, 0x800}, {AttrDir, 0x800}, {AttrID, 0x800}, {AttrStyle, 0x800}, {AttrTitle, 0x800},
    {AttrXmlns, 0x60800}, {AttrXmlLang, 0x800}}));
// Lang and xml:lang have no version in common here: 0x60000 against 0x800. Using both on one
// element therefore leaves no listed version that allows the pair. kAttrsRuby holds the same
// values, and kAttrsRt adds only rbspan.
inline constexpr auto kAttrsRp = attrList(kSetG, events(0x60800), further({
    {AttrClass, 0x60800}, {AttrDir, 0x60800}, {AttrID, 0x60800}, {AttrLang, 0x60000},
    {AttrStyle, 0x60800}, {AttrTitle, 0x60800}, {AttrXmlns, 0x60800}, {AttrXmlLang, 0x800}}));
inline constexpr auto kAttrsRt = attrList(kSetG, events(0x60800), further({
    {AttrClass, 0x60800}, {AttrDir, 0x60800}, {AttrID, 0x60800}, {AttrLang, 0x60000},
    {AttrRbspan, 0x800}, {AttrStyle, 0x60800}, {AttrTitle, 0x60800}, {AttrXmlns, 0x60800},
    {AttrXmlLang, 0x800}}));
inline constexpr auto kAttrsRtc = attrList(events(0x800), further({
    {AttrClass, 0x800}, {AttrDir, 0x800}, {AttrID, 0x800}, {AttrStyle, 0x800}, {AttrTitle, 0x800},
    {AttrXmlns, 0x60800}, {AttrXmlLang, 0x800}}));
inline constexpr auto kAttrsRuby = attrList(kSetG, events(0x60800), further({
    {AttrClass, 0x60800}, {AttrDir, 0x60800}, {AttrID, 0x60800}, {AttrLang, 0x60000},
    {AttrStyle, 0x60800}, {AttrTitle, 0x60800}, {AttrXmlns, 0x60800}, {AttrXmlLang, 0x800}}));
// Equal to kAttrsU. Compared with kAttrsStrike, the core attributes and events gain the 0x60000
// bits, and kSetG is included.
inline constexpr auto kAttrsS = attrList(kSetG, events(0x606d8), further({
    {AttrClass, 0x606d8}, {AttrDir, 0x606d8}, {AttrID, 0x606d8}, {AttrLang, 0x606d8},
    {AttrStyle, 0x606d8}, {AttrTitle, 0x606d8}, {AttrXmlLang, 0x600}}));
inline constexpr auto kAttrsSamp = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}}));
// Event and for are limited to 0xfc, narrower than src or type with 0x60ffc. Xml:space is listed
// but xml:lang is not.
inline constexpr auto kAttrsScript = attrList(kSetG, events(0x60000), further({
    {AttrAsync, 0x60000}, {AttrCharset, 0x60ffc}, {AttrClass, 0x60000}, {AttrDefer, 0x60ffc},
    {AttrDir, 0x60000}, {AttrEvent, 0xfc}, {AttrFor, 0xfc}, {AttrID, 0x60700}, {AttrLang, 0x60000},
    {AttrLanguage, 0x6d8}, {AttrSrc, 0x60ffc}, {AttrStyle, 0x60000}, {AttrTitle, 0x60000},
    {AttrType, 0x60ffc}, {AttrXmlns, 0x60800}, {AttrXmlSpace, 0xf00}}));
inline constexpr auto kAttrsSelect = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAutofocus, 0x60000}, {AttrDisabled, 0x60ffc}, {AttrForm, 0x60000},
    {AttrMultiple, 0x61fff}, {AttrName, 0x61fff}, {AttrOnblur, 0x60ffc}, {AttrOnchange, 0x60ffc},
    {AttrOnfocus, 0x60ffc}, {AttrRequired, 0x60000}, {AttrSdaform, 0x1}, {AttrSdapref, 0x1},
    {AttrSize, 0x61fff}, {AttrTabindex, 0x60ffc}}));
inline constexpr auto kAttrsSmall = attrList(kSetG, events(0x60ffc), kSetB);
inline constexpr auto kAttrsSpan = attrList(kSetG, events(0x60ffc), kSetA);
inline constexpr auto kAttrsStrike = attrList(events(0x6d8), further({
    {AttrClass, 0x6d8}, {AttrDir, 0x6d8}, {AttrID, 0x6d8}, {AttrLang, 0x6d8}, {AttrStyle, 0x6d8},
    {AttrTitle, 0x6d8}, {AttrXmlLang, 0x600}}));
inline constexpr auto kAttrsStrong = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsStyle = attrList(kSetG, events(0x60000), further({
    {AttrClass, 0x60000}, {AttrDir, 0x60ffc}, {AttrID, 0x60700}, {AttrLang, 0x607fc},
    {AttrMedia, 0x60ffc}, {AttrScoped, 0x60000}, {AttrStyle, 0x60000}, {AttrTitle, 0x60ffc},
    {AttrType, 0x60ffc}, {AttrXmlns, 0x60800}, {AttrXmlLang, 0xf00}, {AttrXmlSpace, 0xf00}}));
inline constexpr auto kAttrsSub = attrList(kSetG, events(0x60ffc), kSetB);
inline constexpr auto kAttrsSup = attrList(kSetG, events(0x60ffc), kSetB);
// Border alone among the further pairs includes 0x60000; align, width, cellpadding and the rest
// stop below it.
inline constexpr auto kAttrsTable = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x6da}, {AttrBgcolor, 0x6d8}, {AttrBorder, 0x60ffe}, {AttrCellpadding, 0xffe},
    {AttrCellspacing, 0xffe}, {AttrDatapagesize, 0xfc}, {AttrFrame, 0xffc}, {AttrRules, 0xffc},
    {AttrSummary, 0x1ffc}, {AttrWidth, 0xffe}}));
// Kept equal to the lists for Tfoot and Thead further down; the three have to be edited together
// if the row groups are to go on behaving alike.
inline constexpr auto kAttrsTbody = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrAlign, 0xffc}, {AttrChar, 0xffc}, {AttrCharoff, 0xffc}, {AttrValign, 0xffc}}));
// Differs from kAttrsTh in a single value: scope is 0x1ffc here and 0x61ffc there. A scope
// attribute on a data cell thus rules out the 0x60000 versions, while on a header cell it does
// not.
inline constexpr auto kAttrsTd = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAbbr, 0x1ffc}, {AttrAlign, 0x1ffe}, {AttrAxis, 0x1ffc}, {AttrBgcolor, 0x6d8},
    {AttrChar, 0xffc}, {AttrCharoff, 0xffc}, {AttrColspan, 0x61ffe}, {AttrHeaders, 0x61ffc},
    {AttrHeight, 0x6da}, {AttrNowrap, 0x6da}, {AttrRowspan, 0x61ffe}, {AttrScope, 0x1ffc},
    {AttrValign, 0x1ffe}, {AttrWidth, 0x6da}}));
// Six further pairs widen values from kSetG, the same six attributes as in kAttrsInput. Maxlength
// is 0x60000 here but 0x61fff there.
inline constexpr auto kAttrsTextarea = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAccesskey, 0x61ffc}, {AttrAutofocus, 0x60000}, {AttrCols, 0x61fff},
    {AttrDisabled, 0x60ffc}, {AttrForm, 0x60000}, {AttrMaxlength, 0x60000}, {AttrName, 0x61fff},
    {AttrOnblur, 0x60ffc}, {AttrOnchange, 0x60ffc}, {AttrOnfocus, 0x60ffc},
    {AttrOnselect, 0x60ffc}, {AttrPlaceholder, 0x60000}, {AttrReadonly, 0x60ffc},
    {AttrRequired, 0x60000}, {AttrRows, 0x61fff}, {AttrSdaform, 0x1}, {AttrSdapref, 0x1},
    {AttrTabindex, 0x60ffc}, {AttrWrap, 0x60000}}));
inline constexpr auto kAttrsTfoot = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrAlign, 0xffc}, {AttrChar, 0xffc}, {AttrCharoff, 0xffc}, {AttrValign, 0xffc}}));
inline constexpr auto kAttrsTh = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAbbr, 0x1ffc}, {AttrAlign, 0x1ffe}, {AttrAxis, 0x1ffc}, {AttrBgcolor, 0x6d8},
    {AttrChar, 0xffc}, {AttrCharoff, 0xffc}, {AttrColspan, 0x61ffe}, {AttrHeaders, 0x61ffc},
    {AttrHeight, 0x6da}, {AttrNowrap, 0x6da}, {AttrRowspan, 0x61ffe}, {AttrScope, 0x61ffc},
    {AttrValign, 0x1ffe}, {AttrWidth, 0x6da}}));
inline constexpr auto kAttrsThead = attrList(kSetG, events(0x60ffc), kSetB, further({
    {AttrAlign, 0xffc}, {AttrChar, 0xffc}, {AttrCharoff, 0xffc}, {AttrValign, 0xffc}}));
inline constexpr auto kAttrsTitle = attrList(kSetG, events(0x60000), further({
    {AttrClass, 0x60000}, {AttrDir, 0x60ffc}, {AttrID, 0x60700}, {AttrLang, 0x607fc},
    {AttrSdaform, 0x1}, {AttrStyle, 0x60000}, {AttrTitle, 0x60000}, {AttrXmlns, 0x61800},
    {AttrXmlLang, 0x1f00}}));
inline constexpr auto kAttrsTr = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrAlign, 0x1ffe}, {AttrBgcolor, 0x6d8}, {AttrChar, 0xffc}, {AttrCharoff, 0xffc},
    {AttrValign, 0x1ffe}}));
// The same pairs as kAttrsBig plus sdaform.
inline constexpr auto kAttrsTt = attrList(events(0xffc), further({
    {AttrClass, 0xffc}, {AttrDir, 0xffc}, {AttrID, 0xffc}, {AttrLang, 0x7fc}, {AttrSdaform, 0x1},
    {AttrStyle, 0xffc}, {AttrTitle, 0xffc}, {AttrXmlns, 0x60800}, {AttrXmlLang, 0xf00}}));
inline constexpr auto kAttrsU = attrList(kSetG, events(0x606d8), further({
    {AttrClass, 0x606d8}, {AttrDir, 0x606d8}, {AttrID, 0x606d8}, {AttrLang, 0x606d8},
    {AttrStyle, 0x606d8}, {AttrTitle, 0x606d8}, {AttrXmlLang, 0x600}}));
inline constexpr auto kAttrsUl = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrCompact, 0x6db}, {AttrSdaform, 0x1}, {AttrType, 0x6da}}));
inline constexpr auto kAttrsVar = attrList(kSetG, events(0x60ffc), kSetA, further({
    {AttrSdaform, 0x1}}));
inline constexpr auto kAttrsXmp = attrList(further({
    {AttrSdaform, 0x1}, {AttrSdapref, 0x1}}));
// The shortest list: one pair and the end pair, two slots in all.
inline constexpr auto kAttrsNextid = attrList(further({
    {AttrN, 0x1}}));
// From here to the end of the lists, every value is 0x60000. Without further pairs the result is
// 52 + 10 + 6 = 68 attributes and the end pair. kSetH has neither xmlns nor xml:lang, so both get
// kProprietaryVersions from attrVersionsIn on these elements.
inline constexpr auto kAttrsArticle = attrList(kSetG, events(0x60000), kSetH);
inline constexpr auto kAttrsAside = attrList(kSetG, events(0x60000), kSetH);
// None of these pairs overlaps the groups, so here the further pairs purely add. kAttrsVideo
// repeats all six and adds height, poster and width.
inline constexpr auto kAttrsAudio = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrAutoplay, 0x60000}, {AttrControls, 0x60000}, {AttrLoop, 0x60000},
    {AttrMediagroup, 0x60000}, {AttrPreload, 0x60000}, {AttrSrc, 0x60000}}));
inline constexpr auto kAttrsCanvas = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrHeight, 0x60000}, {AttrWidth, 0x60000}}));
inline constexpr auto kAttrsCommand = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrChecked, 0x60000}, {AttrDisabled, 0x60000}, {AttrIcon, 0x60000}, {AttrLabel, 0x60000},
    {AttrRadiogroup, 0x60000}, {AttrType, 0x60000}}));
inline constexpr auto kAttrsDatalist = attrList(kSetG, events(0x60000), kSetH);
inline constexpr auto kAttrsDetails = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrOpen, 0x60000}}));
inline constexpr auto kAttrsFigcaption = attrList(kSetG, events(0x60000), kSetH);
inline constexpr auto kAttrsFigure = attrList(kSetG, events(0x60000), kSetH);
inline constexpr auto kAttrsFooter = attrList(kSetG, events(0x60000), kSetH);
inline constexpr auto kAttrsHeader = attrList(kSetG, events(0x60000), kSetH);
inline constexpr auto kAttrsHgroup = attrList(kSetG, events(0x60000), kSetH);
inline constexpr auto kAttrsMark = attrList(kSetG, events(0x60000), kSetH);
// Written as further pairs although nothing is replaced; groupOf would give the same list, but a
// later pair for an attribute from kSetG would then fail to compile.
inline constexpr auto kAttrsMeter = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrForm, 0x60000}, {AttrHigh, 0x60000}, {AttrLow, 0x60000}, {AttrMax, 0x60000},
    {AttrMin, 0x60000}, {AttrOptimum, 0x60000}, {AttrValue, 0x60000}}));
inline constexpr auto kAttrsNav = attrList(kSetG, events(0x60000), kSetH);
inline constexpr auto kAttrsOutput = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrFor, 0x60000}, {AttrForm, 0x60000}, {AttrName, 0x60000}}));
inline constexpr auto kAttrsProgress = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrForm, 0x60000}, {AttrMax, 0x60000}, {AttrValue, 0x60000}}));
inline constexpr auto kAttrsSection = attrList(kSetG, events(0x60000), kSetH);
inline constexpr auto kAttrsSource = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrMedia, 0x60000}, {AttrSrc, 0x60000}, {AttrType, 0x60000}}));
inline constexpr auto kAttrsSummary = attrList(kSetG, events(0x60000), kSetH);
inline constexpr auto kAttrsTime = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrDatetime, 0x60000}, {AttrPubdate, 0x60000}}));
inline constexpr auto kAttrsTrack = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrDefault, 0x60000}, {AttrKind, 0x60000}, {AttrLabel, 0x60000}, {AttrSrc, 0x60000},
    {AttrSrclang, 0x60000}}));
// Nine further pairs and no overlap give 68 + 9 = 77 attributes, with the end pair in the last
// slot and no spare room after it.
inline constexpr auto kAttrsVideo = attrList(kSetG, events(0x60000), kSetH, further({
    {AttrAutoplay, 0x60000}, {AttrControls, 0x60000}, {AttrHeight, 0x60000}, {AttrLoop, 0x60000},
    {AttrMediagroup, 0x60000}, {AttrPoster, 0x60000}, {AttrPreload, 0x60000}, {AttrSrc, 0x60000},
    {AttrWidth, 0x60000}}));
// clang-format on

}  // namespace vexa
