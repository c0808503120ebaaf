// The colour markup of the game's texts; what is not well-formed markup shows as typed.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/TextMarkup.h"

namespace romp {
namespace {

const Color kRed{1, 0, 0, 1};
// FromHex reads red, green, blue and alpha from the high byte down. The web's "green" is 0x80 in
// the green channel, about 0.502, so a parser that gave full green would fail this case.
const Color kWebGreen = Color::FromHex(0x008000FF);

// One row of the table. The name becomes the last part of the test's name, so it must be unique
// and hold only letters, digits and underscores; runs is the exact split expected, in order.
struct MarkupCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of MarkupCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const MarkupCase& c, std::ostream* os) {
  *os << c.name << ": " << c.text;
}

// An empty colour or size means that no tag set one, which differs from a tag that sets the
// default value.
TextRun Plain(const char* t) {
  return TextRun{t, std::nullopt, false, std::nullopt};
}
TextRun Coloured(const char* t, Color c, bool bold = false) {
  return TextRun{t, c, bold, std::nullopt};
}
TextRun Bold(const char* t) {
  return TextRun{t, std::nullopt, true, std::nullopt};
}
TextRun Sized(const char* t, float s) {
  return TextRun{t, std::nullopt, false, s};
}

class Markup : public ::testing::TestWithParam<MarkupCase> {};

// Compares the runs field by field. The count is asserted first because the loop indexes both
// vectors with the same i.
TEST_P(Markup, SplitsIntoStyledRuns) {
  const MarkupCase& c = GetParam();
  const std::vector<TextRun> runs = TextMarkup::Parse(c.text);
  ASSERT_EQ(runs.size(), c.runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.runs[i].text) << "run " << i;
    EXPECT_EQ(runs[i].bold, c.runs[i].bold) << "run " << i;
    EXPECT_EQ(runs[i].size, c.runs[i].size) << "run " << i;
    // Asserted, not expected: the comparisons below dereference both colours once the parsed one
    // exists. Their tolerance of 0.001 is under one byte step (1/255, about 0.0039), so a channel
    // that is off by one still fails.
    ASSERT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << "run " << i;
    if (runs[i].color) {
      EXPECT_NEAR(runs[i].color->r, c.runs[i].color->r, 1e-3f);
      EXPECT_NEAR(runs[i].color->g, c.runs[i].color->g, 1e-3f);
      EXPECT_NEAR(runs[i].color->b, c.runs[i].color->b, 1e-3f);
      EXPECT_NEAR(runs[i].color->a, c.runs[i].color->a, 1e-3f);
    }
  }
}

// A tag counts only when it is well formed and paired; otherwise its characters stay in the
// surrounding run, as typed. Tags that enclose nothing leave no run. In the crossed case the bold
// opening has no partner inside the colour pair, so "<b>" is plain text, and "</b>" becomes part
// of the red run "x</b>".
INSTANTIATE_TEST_SUITE_P(
    Table, Markup,
    ::testing::Values(
        MarkupCase{"NoMarkup", "¡Hola, señor!", {Plain("¡Hola, señor!")}},
        MarkupCase{"Empty", "", {}},
        MarkupCase{"ColourName", "an <color=red>Error</color> here",
                   {Plain("an "), Coloured("Error", kRed), Plain(" here")}},
        MarkupCase{"ColourNamesAreWebColours", "<color=green>ok</color>", {Coloured("ok", kWebGreen)}},
        MarkupCase{"ColourHexRgb", "<color=#FF8000>x</color>", {Coloured("x", Color::FromHex(0xFF8000FF))}},
        MarkupCase{"ColourHexRgba", "<color=#00FF0080>x</color>", {Coloured("x", Color::FromHex(0x00FF0080))}},
        MarkupCase{"ColourQuoted", "<color=\"#0000FF\">x</color>", {Coloured("x", Color::FromHex(0x0000FFFF))}},
        MarkupCase{"Bold", "a <b>big</b> deal", {Plain("a "), Bold("big"), Plain(" deal")}},
        MarkupCase{"Size", "<size=60>3</size>/16", {Sized("3", 60.0f), Plain("/16")}},
        MarkupCase{"Nested", "<b>x <color=red>y</color> z</b>",
                   {Bold("x "), Coloured("y", kRed, true), Bold(" z")}},
        MarkupCase{"InnerColourWins", "<color=red>a<color=#0000FF>b</color>c</color>",
                   {Coloured("a", kRed), Coloured("b", Color::FromHex(0x0000FFFF)), Coloured("c", kRed)}},
        MarkupCase{"UnknownTag", "<colour=red>x</colour>", {Plain("<colour=red>x</colour>")}},
        MarkupCase{"UnknownColourName", "<color=reddish>x</color>", {Plain("<color=reddish>x</color>")}},
        MarkupCase{"BadHex", "<color=#12345>x</color>", {Plain("<color=#12345>x</color>")}},
        MarkupCase{"MissingBracket", "<b bold</b>", {Plain("<b bold</b>")}},
        MarkupCase{"UnclosedOpen", "<b>bold forever", {Plain("<b>bold forever")}},
        MarkupCase{"StrayClose", "done</b>!", {Plain("done</b>!")}},
        // The colour pair is well formed; the crossed bold tags are not.
        MarkupCase{"CrossedTagsAreText", "<b><color=red>x</b></color>", {Plain("<b>"), Coloured("x</b>", kRed)}},
        MarkupCase{"ZeroSize", "<size=0>x</size>", {Plain("<size=0>x</size>")}},
        MarkupCase{"NegativeSize", "<size=-4>x</size>", {Plain("<size=-4>x</size>")}},
        MarkupCase{"LessThanInText", "3 < 4 and <b>5</b> > 2",
                   {Plain("3 < 4 and "), Bold("5"), Plain(" > 2")}},
        MarkupCase{"UpperCaseTagIsText", "<B>x</B>", {Plain("<B>x</B>")}},
        MarkupCase{"TagInsideBrokenTag", "<<b>x</b>", {Plain("<"), Bold("x")}},
        MarkupCase{"OnlyTags", "<b></b>", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain follows the same rule as Parse: the colour and bold pairs vanish, while the unknown i tags
// stay in the string. The parameterised tests run under "Table/Markup", so this plain test can use
// the name Markup too.
TEST(Markup, PlainTextDropsOnlyTheTagsThatCount) {
  EXPECT_EQ(TextMarkup::Plain("<color=#FF0000>Hola</color> <b>señor</b> <i>!</i>"), "Hola señor <i>!</i>");
}

}  // namespace
}  // namespace romp
