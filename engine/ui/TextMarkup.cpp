/*
 * Parsing takes three steps: Tokenise cuts the text into plain stretches and well-formed tags, a
 * first walk in Parse marks the tags that pair up, and a second walk keeps a stack of styles while
 * it appends text to the runs. Tags left without a partner go through the same append as plain
 * text. Tokens hold views into the caller's text and so last only as long as it does, while the
 * runs own copies.
 */
#include "engine/ui/TextMarkup.h"

#include <cstdlib>

namespace romp {
namespace {

enum class Kind { Color, Bold, Size };

struct Token {
  bool tag = false;
  bool closing = false;
  Kind kind = Kind::Bold;
  std::optional<Color> color;
  float size = 0.0f;
  std::string_view source;  // as typed
  // Set on both ends of a pair; a tag without it shows as its source.
  bool matched = false;
};

std::optional<float> ParseSize(std::string_view v) {
  if (v.empty() || v.size() > 16) return std::nullopt;
  for (char c : v) {
    // Letting only digits and dots through keeps signs, exponents, blanks, "inf" and "nan" away
    // from strtof, which would accept them.
    if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;
  }
  const std::string s(v);
  char* end = nullptr;
  const float n = std::strtof(s.c_str(), &end);
  // The whole string must be used up: "1.2.3" stops at the second dot and is refused, as are zero
  // and sizes above 1000.
  if (end != s.c_str() + s.size() || !(n > 0.0f) || n > 1000.0f) return std::nullopt;
  return n;
}

// The tag spelled by body (the text between '<' and '>'), if it is one of ours.
std::optional<Token> ReadTag(std::string_view body) {
  Token t;
  t.tag = true;
  if (!body.empty() && body[0] == '/') {
    t.closing = true;
    body.remove_prefix(1);
    if (body == "b") t.kind = Kind::Bold;
    else if (body == "color") t.kind = Kind::Color;
    else if (body == "size") t.kind = Kind::Size;
    else return std::nullopt;
    return t;
  }
  if (body == "b") {
    t.kind = Kind::Bold;
    return t;
  }
  const auto value = [&](std::string_view name) -> std::optional<std::string_view> {
    // At least one character must follow the '=', so "size=" is not a tag.
    if (body.size() <= name.size() + 1 || body.substr(0, name.size()) != name || body[name.size()] != '=') {
      return std::nullopt;
    }
    std::string_view v = body.substr(name.size() + 1);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
  };
  if (auto v = value("color")) {
    t.kind = Kind::Color;
    t.color = Color::ParseHtml(*v);
    if (!t.color) return std::nullopt;
    return t;
  }
  if (auto v = value("size")) {
    t.kind = Kind::Size;
    auto n = ParseSize(*v);
    if (!n) return std::nullopt;
    t.size = *n;
    return t;
  }
  return std::nullopt;
}

std::vector<Token> Tokenise(std::string_view text) {
  std::vector<Token> out;
  size_t textStart = 0, i = 0;
  const auto flushText = [&](size_t end) {
    if (end > textStart) {
      Token t;
      t.source = text.substr(textStart, end - textStart);
      out.push_back(t);
    }
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    // Stopping at either bracket turns a '<' with another '<' before its '>' into text: in
    // "a<b<b>" the one at index 1 is passed over and the tag starts at index 3.
    const size_t close = text.find_first_of("<>", i + 1);
    if (close == std::string_view::npos || text[close] != '>') {
      ++i;
      continue;
    }
    auto tag = ReadTag(text.substr(i + 1, close - i - 1));
    if (!tag) {
      ++i;
      continue;
    }
    flushText(i);
    tag->source = text.substr(i, close - i + 1);
    out.push_back(*tag);
    i = close + 1;
    textStart = i;
  }
  flushText(text.size());
  return out;
}

}  // namespace

std::vector<TextRun> TextMarkup::Parse(std::string_view text) {
  std::vector<Token> tokens = Tokenise(text);
  // A closing tag pairs with the innermost open tag only when that is of its kind.
  std::vector<size_t> open;
  // In "<b><size=20>x</b></size>" the </b> meets an open size tag and stays text, then </size>
  // pairs. The <b> is never closed, so the runs are "<b>" in the base style and "x</b>" at size
  // 20.
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (!t.tag) continue;
    if (!t.closing) {
      open.push_back(i);
    } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
      tokens[open.back()].matched = true;
      t.matched = true;
      open.pop_back();
    }
  }

  struct Style {
    std::optional<Color> color;
    bool bold = false;
    std::optional<float> size;
  };
  // The base style stays at the bottom: matched tags nest properly, so each pop removes the style
  // its own opening tag pushed.
  std::vector<Style> styles{Style{}};
  std::vector<TextRun> runs;
  const auto append = [&](std::string_view s) {
    if (s.empty()) return;
    const Style& st = styles.back();
    if (!runs.empty() && runs.back().color == st.color && runs.back().bold == st.bold &&
        runs.back().size == st.size) {
      runs.back().text += s;
      return;
    }
    runs.push_back(TextRun{std::string(s), st.color, st.bold, st.size});
  };
  for (const Token& t : tokens) {
    if (!t.tag || !t.matched) {
      append(t.source);
    } else if (t.closing) {
      styles.pop_back();
    } else {
      Style st = styles.back();
      if (t.kind == Kind::Color) st.color = t.color;
      if (t.kind == Kind::Bold) st.bold = true;
      if (t.kind == Kind::Size) st.size = t.size;
      styles.push_back(st);
    }
  }
  return runs;
}

std::string TextMarkup::Plain(std::string_view text) {
  std::string out;
  for (const TextRun& r : Parse(text)) out += r.text;
  return out;
}

}  // namespace romp
