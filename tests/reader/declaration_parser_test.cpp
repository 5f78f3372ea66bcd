#include "reader/declaration_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "describe.h"
#include "model/text.h"
#include "reader/box_properties.h"
#include "reader/font_properties.h"
#include "reader/list_style.h"

namespace kzcss {
namespace {

using test::Describe;

struct BlockCase {
  const char* block;
  const char* declarations;  // see describe.h
};

std::string ParseBlock(const char* block) {
  ObjectArena arena;
  auto list = ParseDeclarationBlock(block, StyleFactory(arena));
  if (list == nullptr) return "<null>";
  return Describe(*list);
}

void ExpectBlocks(const std::vector<BlockCase>& cases) {
  for (const BlockCase& c : cases) {
    EXPECT_EQ(ParseBlock(c.block), c.declarations) << '"' << c.block << '"';
  }
}

TEST(DeclarationBlock, PairsNamesAndValues) {
  ExpectBlocks({
      {"", "<null>"},
      {" ", ""},
      {";", ""},
      {"color: red", "24=red"},
      {"COLOR : Red ;", "24=Red"},
      {"color:red;;", "24=red"},
      {"color:red;width:5px", "24=red 86=5px"},
      {"color: red !important", "24=red"},  // "!" ends the value
      {"font-family: Arial !important", "33=Arial"},
      {"color: red!important;width:5px", "24=red 86=5px"},
      {"color: red ! important x: y; width:5px", "24=red 86=5px"},
      {"color: red!", "24=red"},  // "!" as the last byte
      {"color: !important", ""},  // nothing before the "!"
      {"color:red !;", "24=red"},
      {"color: r:ed", "24=red"},  // a second ":" is dropped
      {"color red", ""},          // no ":" at all
      {": red", ""},              // no name
      {"color:", ""},             // no value
      {"_height: 10px", "40=10px"},
      {"*height: 10px", ""},
      {"he_ight: 10px", "40=10px"},
      {"margin-top: 1px\xA0", "47=1px\xA0"},  // high bytes belong to values
      {"font-family: 'Acad\xE9mie Sans'", "33=Acad\xE9mie Sans"},
      {"col\xE9or: red", "24=red"},  // but not to names
      {"font-weight: bold; font-weight: normal", "39=bold 39=normal"},
      {"width: 10px; width: auto", "86=10px"},
      {"outline: 1px solid red", ""},
      {"foo: bar", ""},
      {"display: Block", "30=Block"},
      {"display: inline-block", "30=inline-block"},
      {"display: Inline-Block", "30=Inline-Block"},  // kept as written
      {"display: contents", ""},
      {"color: 'Red'", ""},                      // quotes defeat the colour test
      {"quotes: 'a'", "70=a"},                   // one pair of quotes is removed
      {"margin-left: 1px  2px", "50=1px  2px"},  // runs of spaces are kept
      {"z-index: auto", "88=auto"},
      {"text-indent: -2em+", "77=-2em"},  // "+" is no value character
      {"width:1px;_color:blue;Width:2PX", "86=1px 24=blue 86=2PX"},
  });
}

// Keywords that name no value of their own, and variables, store nothing,
// whatever the property and however it would read them.
TEST(DeclarationBlock, CssWideKeywordsAndUndefinedVariablesStoreNothing) {
  ExpectBlocks({
      {"font-family: inherit", ""},
      {"font: inherit", ""},
      {"color: INHERIT  ", ""},
      {"quotes: initial", ""},
      {"text-decoration: unset", ""},
      {"margin: revert", ""},
      {"border: revert-layer", ""},
      {"color: var(--fg)", ""},
      {"margin: 0 VAR(--gap) 1px", ""},
      {"font-family: var(--face), Arial", ""},
      {"font-family: inherits", "33=inherits"},  // only the whole word
      {"font-family: Inherit Sans", "33=Inherit Sans"},
      {"quotes: variable(x)", "70=variable(x)"},  // "var(" itself, not a longer name
      {"quotes: xvar(x)", ""},
      {"color: inherit; width: 5px", "86=5px"},
  });
}

// A block's own custom properties, wherever they stand in it; the sheet's
// root rules come in through the target (see the C interface tests).
TEST(DeclarationBlock, VariablesOfTheBlockAreReplaced) {
  ExpectBlocks({
      {"--fg: red; color: var(--fg)", "24=red"},
      {"color: var(--fg); --fg: red", "24=red"},  // defined after its use
      {"margin: 0 VAR(--gap) 1px; --gap: 2px", "47=0 48=2px 50=2px 49=1px"},
      {"font-family: var(--face), Arial; --face: 'Segoe UI'", "33=Segoe UI"},
      {"border: var(--w) solid; --w: 1px",
       "16=1px 18=1px 17=1px 19=1px 12=solid 14=solid 13=solid 15=solid"},
      {"font: var(--font); --font: bold 12px/1.5 Arial", "39=bold 34=12px 43=1.5 33=Arial"},
      {"color: rgba(0, 0, 0, var(--o)); --o: .5", "24=rgba(0, 0, 0, .5)"},
      {"color: var(--c); --c: red; --c: blue", "24=blue"},  // the later wins
      {"--x: ; color: var(--x, blue)", "24=blue"},          // an empty value is not kept
      {"--X: red; color: var(--x)", ""},                    // names keep their case
      {"--i: inherit; color: var(--i)", ""},
      {"--a: 1px !important; width: var(--a)", "86=1px"},
      {"--c: red; quotes: xvar(--c)", "70=xred"},
      {"--c: red; color: var(--c", "24=red"},  // unclosed: to the end
      {"color: var(--a, var(--b, red))", "24=red"},
      {"--b: blue; color: var(--a, var(--b, red))", "24=blue"},
      {"color: var(--none,)", ""},
      {"--long-custom-property-name-past-thirty-two-bytes: red; "
       "color: var(--long-custom-property-name-past-thirty-two-bytes)",
       "24=red"},
      {"--loop: var(--loop); color: var(--loop); width: 1px", "86=1px"},
  });
}

TEST(DeclarationBlock, BackgroundKeepsTheFirstColourWord) {
  ExpectBlocks({
      {"background: url(img.gif) #FF0000 no-repeat", "2=#FF0000"},
      {"background: White", "2=white"},
      {"background: url(img.gif)", ""},
      {"background: red blue", "2=red"},
      {"background: #ggg RGB(1,2,3)", ""},  // lower-cased but not a name
      {"background: rgb(1,2,3) top", "2=rgb(1,2,3)"},
      {"background: rgba(0, 0, 0, .5) url(x.png)", "2=rgba(0, 0, 0, .5)"},
      {"background: url(a b.png) hsl(0, 0%, 50%)", "2=hsl(0, 0%, 50%)"},
      {"background: transparent", "2=transparent"},
  });
}

TEST(DeclarationBlock, TextDecorationKeepsThreeWords) {
  ExpectBlocks({
      {"text-decoration: underline overline", "75=underline"},
      {"text-decoration: blink", ""},
      {"text-decoration: Underline", ""},
      {"text-decoration: none underline", "75=none underline"},
      {"text-decoration: line-through", "75=line-through"},
  });
}

TEST(DeclarationBlock, FontFamilyKeepsTheFirstFamily) {
  ExpectBlocks({
      {"font-family: 'Times New Roman', serif", "33=Times New Roman"},
      {"font-family: Arial, Helvetica", "33=Arial"},
      {"font-family: Times New Roman", "33=Times New Roman"},
      {"font-family: \"Courier New\"", "33=Courier New"},
      {"font-family: 'Arial", "33=Arial"},
      {"font-family: , Arial", ""},
      {"font-family: ''", ""},
      {"font-family: 'a, b', c", "33=a, b"},
      {"font-family: 'a;b'", "33=a"},  // cut at the ";"
  });
}

TEST(DeclarationBlock, FontShorthandClassifiesWords) {
  ExpectBlocks({
      {"font: bold 12px/14px Verdana, sans-serif", "39=bold 34=12px 43=14px 33=Verdana"},
      {"font: italic small-caps bold 10pt 'Times New Roman', serif",
       "37=italic 38=small-caps 39=bold 34=10pt 33=Times New Roman"},
      {"font: Bold 12PT Arial", "39=bold 34=12pt 33=Arial"},
      {"font: 12pt/1.5 Arial", "34=12pt 43=1.5 33=Arial"},
      {"font: 1rem/1.5 Georgia", "34=1rem 43=1.5 33=Georgia"},
      {"font: bold .8rem Georgia", "39=bold 34=.8rem 33=Georgia"},
      {"font: -1rem Georgia", "34=-1rem 33=Georgia"},
      {"font: 12px/0 Arial", "34=12px 43=0 33=Arial"},
      {"font: 12px/1.5x Arial", "34=12px 33=Arial"},
      // A space inside parentheses does not end a word.
      {"font: 12px/calc(1em + 2px) Arial", "34=12px 33=Arial"},
      {"font: 12px f(a b", "34=12px 33=f(a b"},    // unclosed: the rest is one word
      {"font: large Arial", "34=large 33=Arial"},  // size keywords are sizes
      {"font: X-LARGE Arial", "34=x-large 33=Arial"},
      {"font: larger Arial", "33=larger"},  // a relative size is no keyword
      // A word that starts like a number is never the family, even when
      // the value tests refuse it as a size.
      {"font: 2vh 'Ac\xE9 Sans', serif", "33=Ac\xE9 Sans"},
      {"font: 1vw/1.5 Georgia", "33=Georgia"},
      {"font: -1vw Georgia", "33=-1vw"},  // "-" does not make a number
      {"font: 100 12 Arial", "39=100 34=12 33=Arial"},
      {"font: normal", "37=normal"},
      {"font: Arial bold", "33=Arial 39=bold"},
      // Words inside the quotes are examined again after the family; the
      // closing quote stays on the size, which still reads as a length.
      {"font: 'Arial 12pt' x", "33=Arial 12pt 34=12pt'"},
      {"font: bold 'Arial Black' 12pt", "39=bold 33=Arial Black 34=12pt"},
      {"font: 'Arial", "33=Arial"},
  });
}

TEST(DeclarationBlock, BoxShorthandsSpreadOverTheSides) {
  ExpectBlocks({
      {"margin: 1px 2px 3px 4px", "47=1px 48=2px 49=3px 50=4px"},
      {"margin: 1px 2px 3px", "47=1px 48=2px 50=2px 49=3px"},
      {"margin: 1px 2px", "47=1px 49=1px 48=2px 50=2px"},
      {"margin: 1px", "47=1px 49=1px 48=1px 50=1px"},
      {"margin: 0", "47=0 49=0 48=0 50=0"},
      {"margin: auto", ""},
      {"margin: 0 5px", "47=0 49=0 48=5px 50=5px"},
      {"margin: 0 auto", "47=0 49=0"},
      {"margin: 1rem 5", "47=1rem 49=1rem"},
      {"padding: 1px 1px 1px 1px 1px", ""},
      {"padding: 1px   2px", "61=1px 63=1px 62=2px 64=2px"},
      {"border-style: solid", "12=solid 14=solid 13=solid 15=solid"},
      {"border-color: red blue", "8=red 10=red 9=blue 11=blue"},
      {"border-width: thin 2px", "16=thin 18=thin 17=2px 19=2px"},
  });
}

TEST(DeclarationBlock, BorderSideClassifiesEachWord) {
  ExpectBlocks({
      {"border-top: thin solid red", "16=2px 12=solid 8=red"},
      {"border-left: 1px dotted #ccc 3px", "19=1px 15=dotted 11=#ccc 19=3px"},
      {"border-right: 10PX Solid RED", "13=Solid 9=red"},
      {"border-bottom: medium", "18=4px"},
      {"border-bottom: THICK groove", "18=6px 14=groove"},
      {"border-bottom: 1px solid hsla(0, 0%, 0%, 50%)", "18=1px 14=solid 10=hsla(0, 0%, 0%, 50%)"},
      {"border-top: inherit", ""},
  });
}

TEST(DeclarationBlock, BorderGroupsWordsByKind) {
  ExpectBlocks({
      {"border: 1px solid black",
       "16=1px 18=1px 17=1px 19=1px 12=solid 14=solid 13=solid 15=solid "
       "8=black 10=black 9=black 11=black"},
      {"border: thick double",
       "16=6px 18=6px 17=6px 19=6px 12=double 14=double 13=double 15=double"},
      {"border: 1px 2px solid", "16=1px 18=1px 17=2px 19=2px 12=solid 14=solid 13=solid 15=solid"},
      {"border: Thin", "16=2px 18=2px 17=2px 19=2px"},
      {"border: Red", "8=red 10=red 9=red 11=red"},
      {"border: 1px 2px 3px 4px 5px", ""},
      {"border: 0", "16=0 18=0 17=0 19=0"},
      // The colour function stays one word, spaces and all.
      {"border: 1px solid rgba(0, 0, 0, .1)",
       "16=1px 18=1px 17=1px 19=1px 12=solid 14=solid 13=solid 15=solid "
       "8=rgba(0, 0, 0, .1) 10=rgba(0, 0, 0, .1) 9=rgba(0, 0, 0, .1) 11=rgba(0, 0, 0, .1)"},
      {"border: .1rem dashed transparent",
       "16=.1rem 18=.1rem 17=.1rem 19=.1rem 12=dashed 14=dashed 13=dashed 15=dashed "
       "8=transparent 10=transparent 9=transparent 11=transparent"},
  });
}

TEST(DeclarationBlock, ListStyleMatchesExactly) {
  ExpectBlocks({
      {"list-style: square inside", "46=square 45=inside"},
      {"list-style: inside decimal", "45=inside 46=decimal"},
      {"list-style: Disc", ""},
      {"list-style: none", ""},
      {"list-style: hebrew", ""},
      {"list-style: georgian outside", "46=georgian 45=outside"},
      {"list-style: url(dot.gif) circle", "46=circle"},
      {"list-style: disc circle", "46=disc 46=circle"},
  });
}

TEST(ShorthandHandlers, UnknownTargetsStoreNothing) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  DeclarationList list;
  DeclarationTarget out{factory, list};
  ParseBoxShorthand(out, prop::kFont, "1px");
  ParseBoxShorthand(out, prop::kOutline, "1px");
  ParseBorderSide(out, "middle", "1px solid red");
  EXPECT_TRUE(list.empty());
  ParseBorderSide(out, "left", "1px");
  EXPECT_EQ(Describe(list), "19=1px");
}

TEST(AddDeclaration, TrimsValidatesAndStripsQuotes) {
  ObjectArena arena;
  const StyleFactory factory(arena);
  DeclarationList list;
  DeclarationTarget out{factory, list};
  AddDeclaration(out, "COLOR", "Red  ");
  AddDeclaration(out, "font-family", "'Arial'");
  AddDeclaration(out, "color", "blue-ish");
  AddDeclaration(out, "nothing", "x");
  AddDeclaration(out, "margin", "1px");
  EXPECT_EQ(Describe(list), "24=Red 33=Arial");
}

// What a value keeps of `raw`, byte by byte: the value bytes up to the
// first "!", white space as a space (control bytes left out first when
// `drop_controls`), no leading or trailing spaces.
std::string ExpectedValue(const std::string& raw, bool drop_controls) {
  std::string kept;
  for (char ch : raw) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (ch == '!') break;
    if (drop_controls && IsControl(c)) continue;
    if (IsSpace(c)) {
      if (!kept.empty()) kept.push_back(' ');
    } else if (IsAlnum(c) || c >= 128 ||
               std::string_view("-#.(),\"'%/").find(ch) != std::string_view::npos) {
      kept.push_back(ch);
    }
  }
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return kept;
}

// Names and values are read sixteen bytes at a time; a byte that is dropped
// or changed must count wherever it falls, in both control byte modes.
TEST(DeclarationBlock, BytesThatChangeCountAtEveryOffset) {
  const char* const changed[] = {"!", "\t", "\x01", ":", "$", "\xC3", "  ", "*+", "\x7f"};
  for (const char* insert : changed) {
    for (size_t offset = 0; offset <= 34; ++offset) {
      const std::string raw = std::string(offset, 'v') + insert + std::string(40 - offset, 'w');
      for (const bool drop : {false, true}) {
        ObjectArena arena;
        const StyleFactory factory(arena);
        DeclarationList list;
        DeclarationScratch scratch;
        const std::string block = "  quotes :  " + raw + "; quotes:" + raw;
        DeclarationTarget out{factory, list};
        FillDeclarationList(block, out, scratch, drop ? ControlBytes::kDrop : ControlBytes::kKeep);
        const std::string value = ExpectedValue(raw, drop);
        EXPECT_EQ(Describe(list), value.empty() ? "" : "70=" + value + " 70=" + value)
            << "insert \"" << insert << "\" at " << offset << (drop ? " dropping" : "");
      }
    }
  }
}

TEST(DeclarationBlock, NamesAroundSixteenByteSteps) {
  for (size_t spaces = 0; spaces <= 20; ++spaces) {
    const std::string pad(spaces, ' ');
    EXPECT_EQ(ParseBlock((pad + "quotes" + pad + ":x").c_str()), "70=x") << spaces;
    EXPECT_EQ(ParseBlock((pad + "quo\x01tes:x").c_str()), "70=x") << spaces;
    EXPECT_EQ(ParseBlock((pad + "quo tes:x").c_str()), "70=x") << spaces;
  }
  // Names of more than 32 name bytes are unknown, however they are spread.
  const std::string long_name = "quotes" + std::string(27, '-');
  EXPECT_EQ(ParseBlock((long_name + ":x").c_str()), "");
  EXPECT_EQ(ParseBlock(("quotes" + std::string(26, '-') + ":x").c_str()), "");
}

}  // namespace
}  // namespace kzcss
