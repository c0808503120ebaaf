// Texts: glyph quads, UTF-8 with the Spanish characters, wrapping, alignment, best fit, markup.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Utf8.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

class TextFixture : public ::testing::Test {
 protected:
  // Loads a scene with a single label of the given size and returns that label. The builder must
  // run before Load returns, since t is dereferenced right after it. The scene owns the label, so
  // the reference is good only while that scene is loaded.
  Text& Make(const std::string& s, Vec2 size, float fontSize = 40.0f) {
    Text* t = nullptr;
    world.Load("Texts", [&](Scene& scene) {
      Canvas& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
      t = &UiBuilder::CreateText(canvas.Owner(), "Label", s, fontSize, Color::White, Vec2(0.5f), Vec2(0.0f), size,
                                 Text::Alignment::UpperLeft);
    });
    return *t;
  }
  test::TestWorld world;
};

TEST(Font, ShipsTheSpanishCharacters) {
  const auto font = Font::Default();
  ASSERT_TRUE(font) << "the game's font did not load";
  // Decoding first gives one code point per character, however many bytes it takes in UTF-8. A
  // missing glyph is reported by its number, which stays readable where the console cannot show
  // the character.
  for (char32_t c : Utf8::Decode("¡¿ñÑáéíóúüÁÉÍÓÚÜ€…“”–")) EXPECT_TRUE(font->HasGlyph(c)) << uint32_t(c);
  EXPECT_FALSE(font->HasGlyph(0x4E2D));  // CJK is not baked
  EXPECT_GT(font->Advance(U'W', false), font->Advance(U'i', false));
  EXPECT_GT(font->Advance(U'W', true), 0.0f);
}

// Ten characters less one blank give nine quads, or 54 vertices. The loop then checks the corner
// order that code indexing into the mesh relies on.
TEST_F(TextFixture, SixVerticesPerVisibleCharacterInReadingOrder) {
  Text& t = Make("Hola señor", Vec2(1000, 200));
  const UiMesh mesh = t.BuildMesh();
  ASSERT_EQ(mesh.vertices.size(), 9u * 6u);  // the blank makes none
  EXPECT_TRUE(mesh.texture.Valid());
  // Starts far to the left so that the first quad passes the same strictly increasing test as the
  // others.
  float lastX = -1e9f;
  for (size_t q = 0; q < mesh.vertices.size(); q += 6) {
    const UiVertex* v = &mesh.vertices[q];
    // Two triangles over one rectangle: top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
    EXPECT_EQ(v[0].position, v[5].position);
    EXPECT_EQ(v[2].position, v[3].position);
    EXPECT_FLOAT_EQ(v[0].position.y, v[1].position.y);
    EXPECT_FLOAT_EQ(v[0].position.x, v[4].position.x);
    EXPECT_LT(v[0].position.x, v[1].position.x);
    // Y grows downwards: the top-left corner has the smaller y.
    EXPECT_LT(v[0].position.y, v[4].position.y);
    EXPECT_GT(v[0].position.x, lastX);
    lastX = v[0].position.x;
  }
}

TEST_F(TextFixture, MarkupColoursItsGlyphsAndIsNotDrawn) {
  Text& t = Make("<b>¡Sí!</b> <color=#FF0000>ok</color>", Vec2(1000, 200));
  t.color = Color(1, 1, 1, 0.5f);
  const UiMesh mesh = t.BuildMesh();
  // Four glyphs in the bold word and two in the red one: 6 x 6 = 36 vertices. The first 24 belong
  // to the bold word, the last 12 to "ok".
  ASSERT_EQ(mesh.vertices.size(), 6u * 6u);
  // Half alpha is 0.5 x 255 = 127.5, which comes out as 128.
  for (size_t i = 0; i < 24; ++i) EXPECT_EQ(mesh.vertices[i].color, Color32(255, 255, 255, 128)) << i;
  // The marked words keep their colour and take the text's alpha.
  for (size_t i = 24; i < 36; ++i) EXPECT_EQ(mesh.vertices[i].color, Color32(255, 0, 0, 128)) << i;
  // With markup off the tags are drawn like other characters. The string counted here leaves out
  // the blank between the words because a blank makes no quad, and it is decoded because quads go
  // by character and not by byte.
  t.richText = false;
  EXPECT_EQ(t.BuildMesh().vertices.size(), Utf8::Decode("<b>¡Sí!</b><color=#FF0000>ok</color>").size() * 6u);
}

TEST_F(TextFixture, WrapsAtBlanksInsideTheWidthAndBreaksLongWords) {
  Text& t = Make("uno dos tres cuatro cinco seis siete ocho", Vec2(300, 600));
  const TextLayout* layout = t.Layout();
  ASSERT_TRUE(layout);
  EXPECT_GT(layout->Lines().size(), 2u);
  for (const TextLayout::Line& l : layout->Lines()) EXPECT_LE(l.width, 300.0f + 0.01f);
  // Every line but the last ends at a blank: words stay whole.
  for (size_t i = 0; i + 1 < layout->Lines().size(); ++i) {
    const TextLayout::Line& l = layout->Lines()[i];
    const std::u32string chars = Utf8::Decode("uno dos tres cuatro cinco seis siete ocho");
    // endCharacter is one past the line's last character, so the blank at which a line wraps still
    // belongs to the line it ends.
    EXPECT_EQ(chars[size_t(l.endCharacter - 1)], U' ') << "line " << i;
  }
  t.wrap = false;
  EXPECT_EQ(t.Layout()->Lines().size(), 1u);

  t.wrap = true;
  // There is no blank to wrap at, so the word itself has to be broken to keep within the width.
  t.SetText("Supercalifragilisticoespialidoso");
  EXPECT_GT(t.Layout()->Lines().size(), 1u);
  for (const TextLayout::Line& l : t.Layout()->Lines()) EXPECT_LE(l.width, 300.0f + 0.01f);
  // Two breaks in a row leave an empty line between the words, and it counts: "one", "", "two".
  t.SetText("one\n\ntwo");
  EXPECT_EQ(t.Layout()->Lines().size(), 3u);
}

TEST_F(TextFixture, NineAlignmentsPlaceTheBlockInTheRectangle) {
  Text& t = Make("Hi", Vec2(600, 300));
  const UiRect r = t.Rect().Rect();
  // Returns a copy of the line, so each result outlives the next layout. The block is a single
  // line, which lets that line's box stand for the whole block.
  const auto lineOf = [&](Text::Alignment a) {
    t.alignment = a;
    return t.Layout()->Lines().front();
  };
  const TextLayout::Line ul = lineOf(Text::Alignment::UpperLeft);
  EXPECT_FLOAT_EQ(ul.left, r.min.x);
  EXPECT_FLOAT_EQ(ul.top, r.min.y);
  const TextLayout::Line mc = lineOf(Text::Alignment::MiddleCenter);
  EXPECT_NEAR(mc.left + mc.width * 0.5f, r.Center().x, 1e-3f);
  EXPECT_NEAR(mc.top + mc.height * 0.5f, r.Center().y, 1e-3f);
  const TextLayout::Line lr = lineOf(Text::Alignment::LowerRight);
  EXPECT_NEAR(lr.left + lr.width, r.Max().x, 1e-3f);
  EXPECT_NEAR(lr.top + lr.height, r.Max().y, 1e-3f);
}

TEST_F(TextFixture, BestFitShrinksUntilTheTextFits) {
  Text& t = Make("¿Qué tal? Mañana vamos a correr por el camino del pingüino.", Vec2(400, 120));
  t.bestFit = true;
  t.minSize = 10.0f;
  t.maxSize = 80.0f;
  const TextLayout* fitted = t.Layout();
  EXPECT_TRUE(fitted->Fits());
  EXPECT_LT(fitted->FontSize(), 80.0f);
  EXPECT_LE(fitted->ContentSize().y, 120.0f + 0.01f);
  // Copied out before the settings change, because the next Layout call works with different ones.
  const float chosen = fitted->FontSize();
  // One size up would not have fitted: best fit takes the largest that does.
  t.bestFit = false;
  t.fontSize = chosen + 1.0f;
  EXPECT_FALSE(t.Layout()->Fits());
  // With room to spare it stays at the largest size.
  t.bestFit = true;
  t.SetText("Sí");
  EXPECT_FLOAT_EQ(t.Layout()->FontSize(), 80.0f);
  // A text that cannot fit takes the smallest size.
  t.minSize = 30.0f;
  // Two words of 400 letters overflow the 400 x 120 box even at size 30. The layout still comes
  // back at the minimum, and Fits tells the caller that it overflows.
  t.SetText(std::string(400, 'a') + " " + std::string(400, 'b'));
  EXPECT_FLOAT_EQ(t.Layout()->FontSize(), 30.0f);
  EXPECT_FALSE(t.Layout()->Fits());
}

TEST_F(TextFixture, SizeTagsScaleTheirGlyphs) {
  Text& t = Make("a<size=80>a</size>", Vec2(1000, 300), 40.0f);
  const UiMesh mesh = t.BuildMesh();
  ASSERT_EQ(mesh.vertices.size(), 12u);
  // Vertices 0 and 1 are the top corners of the first quad, so their distance is the glyph's
  // width; the second glyph starts at vertex 6. Size 80 against the text's 40 should double it,
  // and 1.85 to 2.15 is accepted.
  const float small = mesh.vertices[1].position.x - mesh.vertices[0].position.x;
  const float big = mesh.vertices[7].position.x - mesh.vertices[6].position.x;
  EXPECT_NEAR(big / small, 2.0f, 0.15f);
}

TEST_F(TextFixture, CaretStopsFollowTheCharacters) {
  Text& t = Make("ab\ncd", Vec2(1000, 300));
  const TextLayout* l = t.Layout();
  // The line break counts as a character, so the five characters have six caret stops, 0 to 5.
  // Stop 2 lies after "b" and stop 3 before "c".
  ASSERT_EQ(l->CharacterCount(), 5);
  EXPECT_LT(l->CaretAt(0).top.x, l->CaretAt(1).top.x);
  EXPECT_EQ(l->CaretAt(2).line, 0);  // before the line break
  EXPECT_EQ(l->CaretAt(3).line, 1);
  EXPECT_FLOAT_EQ(l->CaretAt(3).top.x, l->CaretAt(0).top.x);
  EXPECT_EQ(l->CaretAt(5).line, 1);
  // The probe lies just right of stop 4 and a little below its top, so it falls within the second
  // line.
  EXPECT_EQ(l->NearestCaret(l->CaretAt(4).top + Vec2(1, 5)), 4);
  // Far to the right on the first line gives that line's end, stop 2, and not the end of the text:
  // the height picks the line first.
  EXPECT_EQ(l->NearestCaret(Vec2(1e4f, l->CaretAt(0).top.y + 1)), 2);
}

TEST(Utf8, BadBytesReadAsReplacementCharacters) {
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // \xB1 escape.
  EXPECT_EQ(Utf8::Decode("a\xC3\xB1" "b"), std::u32string(U"añb"));
  // 0xFF cannot begin a character, and the final 0xC3 lacks its second byte. Each gives one
  // replacement character, and the "a" between them survives.
  EXPECT_EQ(Utf8::Decode("\xFF" "a\xC3"), std::u32string(U"\uFFFDa\uFFFD"));
  EXPECT_EQ(Utf8::Decode("\xC0\xAF"), std::u32string(U"\uFFFD\uFFFD"));  // an overlong '/'
  EXPECT_EQ(Utf8::Encode(U"¿Qué? €"), "¿Qué? €");
}

}  // namespace
}  // namespace romp
