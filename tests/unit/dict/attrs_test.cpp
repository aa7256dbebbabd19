// Attribute lookups and their cache, the attribute queries, joining values,
// repeated attributes, and the XML name tests.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dict/attr_values.h"
#include "dict/attrs.h"
#include "unit/lexer/tree_fixture.h"

namespace vexa {
namespace {

// Runs the attribute functions on small hand-built elements and compares the resulting lists,
// messages and counters with exact expected values. The fixture builds a td element from short
// strings and prints its attribute list back in the same notation, so input and result read alike.
// Lookups fill the cache inside doc, and TearDown checks that cache after each fixture test. An
// element made by tagWith stays in owned until TearDown releases it, or until the test releases it
// and clears the pointer. The XML name test at the end needs no document.
class AttrDictionaryTest : public test::TreeTest {
 protected:
  // Counts by walking the chain of each bucket; an empty bucket has a null head and adds nothing.
  std::size_t cachedEntries() const {
    std::size_t n = 0;
    for (const AttrCacheEntry* head : doc->attrDictionary.buckets)
      for (const AttrCacheEntry* e = head; e; e = e->next) ++n;
    return n;
  }

  // Every entry sits in the bucket of its name, at most once per name.
  bool cacheIsConsistent() const {
    // One set serves all buckets, so a name cached twice is caught even when its two entries sit
    // in different chains. The null test on def has to come first, because the hash and the insert
    // both read def->name. insert().second is false when the name was already there.
    std::set<std::string> seen;
    for (std::uint32_t b = 0; b < kAttrHashBuckets; ++b)
      for (const AttrCacheEntry* e = doc->attrDictionary.buckets[b]; e; e = e->next)
        if (!e->def || attrHash(e->def->name) != b || !seen.insert(e->def->name).second) return false;
    return true;
  }

  // Options are stored as plain 32-bit numbers, so callers may pass a bool or a Keep value, which
  // converts to 0 or 1.
  void set(OptionId id, std::uint32_t value) { doc->options.value[+id] = value; }

  /// An element whose attributes are written as in a tag: name=value, a bare
  /// name for no value, "%" for an entry that only carries a server block.
  Node* tagWith(std::initializer_list<const char*> attrs) {
    // The new element replaces whatever owned held without releasing it. A test that calls this
    // more than once must release the previous element itself.
    Node* td = element(TagTd);
    for (const char* a : attrs) {
      NodeAttr* attr = nullptr;
      if (std::string(a) == "%") {
        attr = allocAttr(*doc);
      } else {
        const std::string s(a);
        // The split is at the first equals sign. "foo" has none, so substr(0, npos) yields the
        // whole string as name and the value is a null pointer; "foo=" would give an empty value
        // instead, which the functions under test can tell from null.
        const std::size_t eq = s.find('=');
        const std::string name = s.substr(0, eq);
        attr = eq == std::string::npos ? makeAttr(*doc, name.c_str(), nullptr, '"')
                                       : makeAttr(*doc, name.c_str(), s.substr(eq + 1).c_str(), '"');
      }
      appendAttr(td->attrs, attr);
    }
    owned = td;
    return td;
  }

  // Prints the list in the notation tagWith reads, in list order and separated by single spaces. A
  // null value prints the bare name, while an empty value would print "name=", so the two stay
  // distinct in expected strings.
  static std::string attrsOf(const Node* node) {
    std::string out;
    for (const NodeAttr* a = node->attrs; a; a = a->next) {
      if (!out.empty()) out += " ";
      out += a->name ? a->name : "%";
      if (a->value) out += "=" + std::string(a->value);
    }
    return out;
  }

  // The order matters: the cache is checked and the nodes are released while doc is still usable,
  // and the base class tears down last. Tests that build no element pass a null owned to
  // releaseNodes.
  void TearDown() override {
    EXPECT_TRUE(cacheIsConsistent());
    releaseNodes(*doc, owned);
    test::TreeTest::TearDown();
  }

  // Element that TearDown has to release, or null. Whoever releases it earlier must reset this
  // pointer, or it would be released twice.
  Node* owned = nullptr;
};

// The expected numbers fit h = h * 31 + byte in 32-bit unsigned arithmetic, taken modulo 178. For
// the last name the signed bytes are -61 and -87, giving -61 * 31 - 87 = -1978, which wraps to
// 4294965318 and leaves 114. Read as unsigned, the same bytes would give 6214 and leave 162, so
// the result must not depend on whether plain char is signed on the platform.
TEST_F(AttrDictionaryTest, HashIsTheSignedByteHashModulo178) {
  EXPECT_EQ(attrHash(nullptr), 0u);
  EXPECT_EQ(attrHash(""), 0u);
  EXPECT_EQ(attrHash("href"), 109u);
  EXPECT_EQ(attrHash("accept-charset"), 23u);
  EXPECT_EQ(attrHash("onreadystatechange"), 3u);
  EXPECT_EQ(attrHash("\xc3\xa9"), 114u) << "bytes above 127 count as negative";
}

// Comparing addresses proves that a lookup returns the table row itself and that no two rows share
// a name. Each name is asked for twice, so the final count also shows that the second lookup added
// no entry.
TEST_F(AttrDictionaryTest, EveryNameFindsItsOwnRowAndIsCachedOnce) {
  for (const AttrDef& def : kAttrs) {
    EXPECT_EQ(attrDefByName(*doc, def.name), &def) << def.name;
    EXPECT_EQ(attrDefByName(*doc, def.name), &def) << def.name << " through the cache";
  }
  EXPECT_EQ(cachedEntries(), kAttrRows);
}

// The names are near misses: other case, one letter short, one letter long, empty. Since a miss
// leaves no entry, names made up in the input cannot make the cache grow.
TEST_F(AttrDictionaryTest, UnknownNamesFindNothingAndAreNotCached) {
  for (const char* name : {"HREF", "Href", "hre", "hrefx", "", "data-x", "xml:base"})
    EXPECT_EQ(attrDefByName(*doc, name), nullptr) << name;
  EXPECT_EQ(attrDefByName(*doc, nullptr), nullptr);
  EXPECT_EQ(attrDefOf(*doc, nullptr), nullptr);
  EXPECT_EQ(cachedEntries(), 0u);
}

// Two different names were cached at one allocation each, hence the drop by exactly 2. The heads
// must be null afterwards, because the next lookup walks them again and would otherwise follow
// freed entries.
TEST_F(AttrDictionaryTest, ReleasingTheDictionaryFreesTheCache) {
  attrDefByName(*doc, "href");
  attrDefByName(*doc, "style");
  const std::size_t before = alloc.live();
  releaseAttrDictionary(*doc);
  EXPECT_EQ(alloc.live(), before - 2);
  for (const AttrCacheEntry* head : doc->attrDictionary.buckets) EXPECT_EQ(head, nullptr);
  EXPECT_EQ(attrDefByName(*doc, "href"), &kAttrs[AttrHref]) << "the table still answers";
}

TEST_F(AttrDictionaryTest, QueriesByValueCheckAndId) {
  struct Case {
    const char* name;
    bool url, script, boolean, event;
  };
  // Several rows show that the answer comes from the table and not from how a name looks: "action"
  // is no URL attribute here, "onabort" starts with "on" yet is neither script nor event, and
  // "border" counts as boolean.
  const Case cases[] = {
      {"href", true, false, false, false},        {"longdesc", true, false, false, false},
      {"action", false, false, false, false},     {"onclick", false, true, false, true},
      {"onafterupdate", false, true, false, true}, {"onunload", false, true, false, true},
      {"onabort", false, false, false, false},    {"profile", true, false, false, false},
      {"checked", false, false, true, false},     {"border", false, false, true, false},
      {"title", false, false, false, false},      {"unknown", false, false, false, false},
  };
  for (const Case& c : cases) {
    // The value is null throughout, so the queries have to answer from the definition alone. The
    // attribute hangs on no element and must be released in the loop.
    NodeAttr* attr = makeAttr(*doc, c.name, nullptr, '"');
    EXPECT_EQ(isUrlAttr(*doc, c.name), c.url) << c.name;
    EXPECT_EQ(isScriptAttr(*doc, c.name), c.script) << c.name;
    EXPECT_EQ(isBooleanAttr(attr), c.boolean) << c.name;
    EXPECT_EQ(isEventAttr(attr), c.event) << c.name;
    releaseAttr(*doc, attr);
  }
  EXPECT_FALSE(isUrlAttr(*doc, nullptr));
  EXPECT_FALSE(isBooleanAttr(nullptr));
  EXPECT_FALSE(isEventAttr(nullptr));
}

// The leading "foo" has a null definition. The search must step over it without reading an id
// through that pointer, and asking for AttrUnknown must not return it either.
TEST_F(AttrDictionaryTest, AttrByIdFindsTheFirstWithThatDefinition) {
  Node* td = tagWith({"foo=1", "id=a", "class=x", "id=b"});
  EXPECT_STREQ(attrById(td, AttrID)->value, "a");
  EXPECT_STREQ(attrById(td, AttrClass)->value, "x");
  EXPECT_EQ(attrById(td, AttrHref), nullptr);
  EXPECT_EQ(attrById(td, AttrUnknown), nullptr) << "unknown names have no definition";
}

TEST_F(AttrDictionaryTest, AttributesMatchByIdOrByUnknownName) {
  NodeAttr* width = makeAttr(*doc, "width", "1", '"');
  NodeAttr* width2 = makeAttr(*doc, "width", "2", '"');
  NodeAttr* foo = makeAttr(*doc, "foo", nullptr, '"');
  NodeAttr* foo2 = makeAttr(*doc, "foo", "x", '"');
  NodeAttr* fake = makeAttr(*doc, "foo", nullptr, '"');
  fake->def = &kAttrs[AttrWidth];  // a known definition under another name
  // An entry without name or definition, like the "%" entries of tagWith. It does not even match
  // itself, so two server blocks in one tag are not taken for a repetition.
  NodeAttr* server = allocAttr(*doc);

  EXPECT_TRUE(attrsMatch(width, width2));
  EXPECT_TRUE(attrsMatch(foo, foo2));
  EXPECT_TRUE(attrsMatch(width, fake)) << "known attributes match by id";
  EXPECT_FALSE(attrsMatch(foo, fake)) << "a known attribute never matches an unknown one";
  EXPECT_FALSE(attrsMatch(width, foo));
  EXPECT_FALSE(attrsMatch(server, server)) << "server-block entries take no part";
  EXPECT_FALSE(attrsMatch(nullptr, width));
  for (NodeAttr* a : {width, width2, foo, foo2, fake, server}) releaseAttr(*doc, a);
}

// The joined text depends on how the old value ends. For class a space is put between, and a null
// value counts as empty, so null and "b" give " b". For style, a value ending in ";" gets a space,
// one ending in "}" gets the new text wrapped in braces, other text gets "; ", and an empty or
// null value is simply replaced by the new text.
TEST_F(AttrDictionaryTest, MergingClassAndStyleValues) {
  struct Case {
    bool style;
    const char* value;  // null: the attribute has no value
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {false, "a", "b", "a b"},
      {false, "a b", "c", "a b c"},
      {false, nullptr, "b", " b"},
      {true, "color:red;", "font-weight:bold", "color:red; font-weight:bold"},
      {true, "color:red", "font-weight:bold", "color:red; font-weight:bold"},
      {true, "p { color:red }", "x", "p { color:red } { x }"},
      {true, "", "x", "x"},
      {true, nullptr, "x", "x"},
  };
  for (const Case& c : cases) {
    NodeAttr* attr = makeAttr(*doc, c.style ? "style" : "class", c.value, '"');
    if (c.style)
      mergeStyleValue(*doc, attr, c.text);
    else
      mergeClassValue(*doc, attr, c.text);
    EXPECT_STREQ(attr->value, c.expected) << orNull(c.value) << " + " << c.text;
    releaseAttr(*doc, attr);
  }
}

// Here the text to add is the very buffer that gets replaced. The merge has to build "a a"
// completely before it frees the old value, or it would read freed memory.
TEST_F(AttrDictionaryTest, MergingTheAttributesOwnValueIntoItself) {
  NodeAttr* attr = makeAttr(*doc, "class", "a", '"');
  mergeClassValue(*doc, attr, attr->value);
  EXPECT_STREQ(attr->value, "a a");
  releaseAttr(*doc, attr);
}

// The numbers are written straight into the RepeatedAttributes option, so they must equal the
// values which that option uses.
enum Keep : std::uint32_t { KeepFirst = 0, KeepLast = 1 };

// One run of resolveRepeatedAttrs: the input list, the options it runs under, and the exact
// outcome. The initializer_list members refer to arrays that live as long as the static table
// below, so they stay valid while the test loops over it.
struct RepeatCase {
  const char* name;
  std::initializer_list<const char*> attrs;
  // Decides for names that are not joined. With width 1, 2, 3, KeepLast leaves 3 and reports 1 and
  // 2 as dropped, while KeepFirst leaves 1 and reports 2 and 3.
  Keep keep;
  // Joining needs a value on both sides. With "a", "b" and a class without value, the first two
  // become "a b", then the third meets a null value and the keep rule drops "a b" as a whole.
  bool joinClasses;
  bool joinStyles;
  // When true, both join flags are ignored and the keep rule applies to class and style too.
  bool isXml;
  // The list as attrsOf prints it. Position matters: a joined value stays where the first entry
  // was, while a value kept by KeepLast stays at its own later place.
  const char* expected;
  // The complete message text, in the order in which the repetitions are met; empty when nothing
  // repeats.
  const char* messages;
};

// clang-format off
const RepeatCase kRepeatCases[] = {
  { "no repetition leaves the list alone",
    {"a=1", "b=2", "%", "foo", "bar=3"}, KeepLast, false, true, false,
    "a=1 b=2 % foo bar=3", "" },
  { "keep-last keeps the last of three",
    {"width=1", "width=2", "width=3"}, KeepLast, false, true, false,
    "width=3",
    "Warning: <td> dropping value \"1\" for repeated attribute \"width\"\n"
    "Warning: <td> dropping value \"2\" for repeated attribute \"width\"\n" },
  { "keep-first keeps the first of three",
    {"width=1", "width=2", "width=3"}, KeepFirst, false, true, false,
    "width=1",
    "Warning: <td> dropping value \"2\" for repeated attribute \"width\"\n"
    "Warning: <td> dropping value \"3\" for repeated attribute \"width\"\n" },
  { "keep-last with interleaved names keeps the last of each",
    {"class=a", "width=1", "width=2", "class=b"}, KeepLast, false, true, false,
    "width=2 class=b",
    "Warning: <td> dropping value \"a\" for repeated attribute \"class\"\n"
    "Warning: <td> dropping value \"1\" for repeated attribute \"width\"\n" },
  { "keep-last with crossed pairs keeps the last of each",
    {"align=1", "width=1", "width=2", "align=2"}, KeepLast, false, true, false,
    "width=2 align=2",
    "Warning: <td> dropping value \"1\" for repeated attribute \"align\"\n"
    "Warning: <td> dropping value \"1\" for repeated attribute \"width\"\n" },
  { "keep-first with crossed pairs keeps the first of each",
    {"align=1", "width=1", "width=2", "align=2"}, KeepFirst, false, true, false,
    "align=1 width=1",
    "Warning: <td> dropping value \"2\" for repeated attribute \"align\"\n"
    "Warning: <td> dropping value \"2\" for repeated attribute \"width\"\n" },
  { "classes join into the first, other names keep the last",
    {"class=a", "width=1", "width=2", "class=b"}, KeepLast, true, true, false,
    "class=a b width=2",
    "Warning: <td> joining values of repeated attribute \"class\"\n"
    "Warning: <td> dropping value \"1\" for repeated attribute \"width\"\n" },
  { "styles join with the separator their ends ask for",
    {"style=color:red;", "style=font-weight:bold", "style=x"}, KeepLast, false, true, false,
    "style=color:red; font-weight:bold; x",
    "Warning: <td> joining values of repeated attribute \"style\"\n"
    "Warning: <td> joining values of repeated attribute \"style\"\n" },
  { "styles without join-styles follow repeated-attributes",
    {"style=a", "style=b"}, KeepFirst, false, false, false,
    "style=a",
    "Warning: <td> dropping value \"b\" for repeated attribute \"style\"\n" },
  { "XML input joins nothing",
    {"class=a", "class=b"}, KeepLast, true, true, true,
    "class=b",
    "Warning: <td> dropping value \"a\" for repeated attribute \"class\"\n" },
  { "a class without value is not joined; the joined value is shown when dropped",
    {"class=a", "class=b", "class"}, KeepLast, true, true, false,
    "class",
    "Warning: <td> joining values of repeated attribute \"class\"\n"
    "Warning: <td> dropping value \"a b\" for repeated attribute \"class\"\n" },
  { "after a drop the survivor joins again",
    {"class", "class=a", "class=b"}, KeepLast, true, true, false,
    "class=a b",
    "Warning: <td> dropping value \"NULL\" for repeated attribute \"class\"\n"
    "Warning: <td> joining values of repeated attribute \"class\"\n" },
  { "unknown names repeat by name; server blocks stay in place",
    {"%", "foo=1", "%", "foo=2", "bar"}, KeepLast, false, true, false,
    "% % foo=2 bar",
    "Warning: <td> dropping value \"1\" for repeated attribute \"foo\"\n" },
  { "names differing in case are different attributes",
    {"foo=1", "FOO=2", "id=a", "ID=b"}, KeepLast, false, true, false,
    "foo=1 FOO=2 id=a ID=b", "" },
};
// clang-format on

TEST_F(AttrDictionaryTest, RepeatedAttributes) {
  // All rows run on the same document, so each one sets all three options again instead of relying
  // on what the previous row left.
  for (const RepeatCase& c : kRepeatCases) {
    set(OptionId::RepeatedAttributes, c.keep);
    set(OptionId::JoinClasses, c.joinClasses);
    set(OptionId::JoinStyles, c.joinStyles);
    Node* td = tagWith(c.attrs);
    resolveRepeatedAttrs(*doc, td, c.isXml);
    EXPECT_EQ(attrsOf(td), c.expected) << c.name;
    EXPECT_EQ(takeMessages(), c.messages) << c.name;
    releaseNodes(*doc, td);
    // Cleared right after the release, so that TearDown does not release the last element a second
    // time.
    owned = nullptr;
  }
}

TEST_F(AttrDictionaryTest, RepeatedAttributesOnNoListOrOneAttribute) {
  resolveRepeatedAttrs(*doc, nullptr, false);
  Node* td = tagWith({"width=1"});
  resolveRepeatedAttrs(*doc, td, false);
  EXPECT_EQ(attrsOf(td), "width=1");
  EXPECT_EQ(takeMessages(), "");
}

// A tag with a hundred thousand repetitions: each joined value is added once,
// the survivor keeps all of them, and every other entry is freed (the fixture
// checks that nothing is left behind).
TEST_F(AttrDictionaryTest, ManyRepetitionsAreResolvedInOnePass) {
  // The list gets 300,000 entries, three names taking turns, so a search back through the list for
  // each entry would be far too slow. RepeatedAttributes is not set here, and the expected result
  // relies on the fixture's default being keep-last.
  constexpr int kCount = 100000;
  set(OptionId::ShowWarnings, 0);
  set(OptionId::JoinClasses, 1);
  Node* td = element(TagTd);
  // Set before the list is filled, so the element is released even if the ASSERT below leaves the
  // test early.
  owned = td;
  // Points at the link where the next entry goes, which makes each append a single step instead of
  // a walk to the end of the list.
  NodeAttr** tail = &td->attrs;
  std::string expected = "c0";
  for (int i = 0; i < kCount; ++i) {
    const std::string n = std::to_string(i);
    for (const std::string& text : {"class=c" + n, "width=" + n, "foo=" + n}) {
      const std::size_t eq = text.find('=');
      *tail = makeAttr(*doc, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str(), '"');
      tail = &(*tail)->next;
    }
    if (i > 0) expected += " c" + n;
  }
  const std::uint32_t warningsBefore = doc->warnings;
  resolveRepeatedAttrs(*doc, td, false);
  // Showing warnings is switched off, yet they must still be counted: 99,999 for each of the three
  // names, 299,997 together.
  EXPECT_EQ(doc->warnings - warningsBefore, 3u * (kCount - 1)) << "one report per removed attribute";
  ASSERT_NE(td->attrs, nullptr);
  EXPECT_STREQ(td->attrs->name, "class");
  EXPECT_EQ(std::string(td->attrs->value), expected);
  const std::string last = std::to_string(kCount - 1);
  // Skips "class=" (6 characters), the joined value and one space, hence the 7. What remains is
  // "width=99999 foo=99999".
  EXPECT_EQ(attrsOf(td).substr(expected.size() + 7), "width=" + last + " foo=" + last);
}

TEST(XmlNames, NamesAndNameTokens) {
  struct Case {
    const char* text;
    bool name, nmtoken;
  };
  // A character may be allowed inside a name but not at its start, so "1a" and "-a" are tokens but
  // not names. The empty string passes as a token because no character in it is wrong. Broken or
  // cut-off UTF-8 fails both tests. The literal before "a" is split in two, since a hex escape
  // would otherwise swallow the letter as another digit.
  const Case cases[] = {
      {"a", true, true},           {"_a", true, true},           {":a", true, true},
      {"a-b.c_d:e9", true, true},  {"1a", false, true},          {"-a", false, true},
      {".", false, true},          {"", false, true},            {"a b", false, false},
      {"a!", false, false},        {"\xc3\xa9t\xc3\xa9", true, true},  // été
      {"a\xcc\x80", true, true},   {"\xcc\x80" "a", false, true},  // U+0300 combines, starts nothing
      {"\xe4\xb8\xad", true, true},                                  // an ideograph
      {"a\xff", false, false},     {"\xc3", false, false},        {"a\xc3", false, false},
      {"\xc2\xa0", false, false},  // no-break space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isXmlName(c.text), c.name) << c.text;
    EXPECT_EQ(isXmlNmtoken(c.text), c.nmtoken) << c.text;
  }
  EXPECT_FALSE(isXmlName(nullptr));
  EXPECT_FALSE(isXmlNmtoken(nullptr));
}

}  // namespace
}  // namespace vexa
