/*
 * Checks the parser for timed input scripts, whose lines give a time, an action and its arguments,
 * and plays some of the results through the runner. A parse yields either a list of actions or an
 * error that names the source, the line and the cause. To see an action's effect, a test gives the
 * parsed script and the shared Input to a ScriptRunner, steps it with RunFrame and reads the Input
 * back. That Input outlives each test, so it is reset before and after use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptParser.h"
#include "engine/input/ScriptRunner.h"

namespace romp {
namespace {

struct ErrorCase {
  const char* text;
  int line;
  const char* message;  // part of the message
};

TEST(ScriptParser, BadLinesNameTheLineAndWhatIsWrong) {
  const ErrorCase cases[] = {
      {"0 jmp", 1, "unknown action 'jmp'"},
      {"# intro\n\n0.5 key tap Space\nabc key tap Space", 4, "bad number 'abc' for the time"},
      {"0 key tap", 1, "missing key name"},
      {"0 key", 1, "missing key action"},
      {"0 key press A", 1, "bad key action 'press' (expected down|up|tap|hold)"},
      {"0 key tap Spacebar", 1, "unknown key 'Spacebar'"},
      {"0 key hold W", 1, "missing hold time"},
      {"1 key tap A\n0.5 key tap B", 2, "before the previous line's 1"},
      {"-1 quit", 1, "must not be negative"},
      {"0.5", 1, "missing action after the time"},
      {"0 tap 10", 1, "missing tap position y"},
      {"0 tap 10 ten", 1, "bad number 'ten' for tap position y"},
      {"0 tap 1 2 thumb 3", 1, "bad word 'thumb' (expected finger)"},
      {"0 drag 0 0 10 10 -1", 1, "drag time must not be negative"},
      {"0 drag 0 0 10 10", 1, "missing drag time"},
      {"0 finger x down 1 1", 1, "bad finger id 'x'"},
      {"0 finger 1 press 1 1", 1, "bad finger action 'press'"},
      {"0 pointer down 1 1 thumb", 1, "bad mouse button 'thumb'"},
      {"0 axis Horizontal fast", 1, "bad number 'fast' for axis value"},
      {"0 type \"abc", 1, "unterminated quote"},
      {"0 type hello world", 1, "unexpected 'world'"},
      {"0 quit now", 1, "unexpected 'now'"},
      {"0 button tap Z", 1, "unknown pad button 'Z'"},
      {"0 stick middle 0 1", 1, "bad stick 'middle'"},
      {"0 screenshot", 1, "missing file name"},
      {"0 key tap A\n+x quit", 2, "bad number '+x' for the time"},
      {"0 wheel 1e3", 1, "bad number '1e3'"},
  };
  for (const ErrorCase& c : cases) {
    const auto r = ScriptParser::Parse(c.text, "t.txt");
    ASSERT_FALSE(r.Ok()) << c.text;
    // For a fault in the script the error code is the line number.
    EXPECT_EQ(r.ErrorCode(), c.line) << c.text;
    // The terminal line carries the file, the line number, what is wrong and the line as written.
    const std::string& described = r.Error();
    EXPECT_NE(described.find(c.message), std::string::npos) << c.text << " -> " << described;
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(described.rfind("t.txt:" + std::to_string(c.line) + ": ", 0), 0u) << described;
    std::string written(c.text);
    // Cuts the faulty line out of the script: the lines before it are dropped one by one, then the
    // rest is cut at the next line break. If there is none, find gives npos and substr keeps
    // everything.
    for (int line = 1; line < c.line; ++line) written.erase(0, written.find('\n') + 1);
    written = written.substr(0, written.find('\n'));
    // The 2 is the length of ": ", so the message must end with that and the whole line as
    // written.
    EXPECT_EQ(described.substr(described.size() - written.size() - 2), ": " + written) << described;
  }
}

TEST(ScriptParser, UsageOfTheActionFollowsItsError) {
  const auto r = ScriptParser::Parse("0 drag 1 2 3", "s");
  ASSERT_FALSE(r.Ok());
  EXPECT_NE(r.Error().find("usage: <time> drag <x0> <y0> <x1> <y1> <seconds> [finger <id>]"),
            std::string::npos)
      << r.Error();
}

TEST(ScriptParser, ReadsTimesCommentsAndQuotes) {
  const char* text =
      "# a comment line\n"
      "\n"
      "0.5 key tap Space   # trailing comment\n"
      "+0.25 type \"two words # not a comment\"\n"
      "  1 tap 50% 25% finger 2\n"
      "1 axis \"Mouse X\" 0.5 0.1\n"
      "+0 quit\n";
  const auto r = ScriptParser::Parse(text, "s");
  ASSERT_TRUE(r.Ok()) << r.Error();
  ASSERT_EQ(r->actions.size(), 5u);
  // A plus sign counts from the previous line's time: 0.5 + 0.25 = 0.75, and +0 after 1 stays at
  // 1. Equal times are allowed and keep their order.
  const double times[] = {0.5, 0.75, 1.0, 1.0, 1.0};
  const int lines[] = {3, 4, 5, 6, 7};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(r->actions[i].time, times[i]) << i;
    EXPECT_EQ(r->actions[i].line, lines[i]) << i;
  }

  Input& in = Input::Get();
  in.Reset();
  ScriptRunner runner(*r, in);
  // Reaches the actions at 0.5 and 0.75 but not those at 1, so the quit is not run. The typed text
  // shows that a # inside quotes does not begin a comment.
  runner.RunFrame(0.75);
  EXPECT_EQ(in.TypedText(), "two words # not a comment");
  in.Reset();
}

TEST(ScriptParser, SplitWordsEscapes) {
  const Result<std::vector<std::string>> words = ScriptParser::SplitWords(R"(type "say \"hi\"\\ now" "")");
  ASSERT_TRUE(words.Ok()) << words.Error();
  EXPECT_EQ(*words, (std::vector<std::string>{"type", "say \"hi\"\\ now", ""}));
}

TEST(ScriptParser, ModulesAddTheirOwnActions) {
  std::vector<std::string> pressed;
  // The handler works in two stages: it reads the arguments while the script is parsed, and
  // returns the function that the runner calls when the time comes.
  ScriptParser::RegisterAction("press-ui", "<path>", [&pressed](ScriptArgs& a) -> ScriptAction::Run {
    auto path = a.Word(0, "element path");
    a.NoMoreThan(1);
    // A missing or extra word is noted in the arguments, so an empty function is enough here and
    // path is read only once Ok() holds.
    if (!a.Ok()) return {};
    // The path is copied into the returned function, which runs after parsing is over.
    return [&pressed, p = *path](ScriptRunner& r) {
      pressed.push_back(p);
      r.Tap({10, 20}, std::nullopt);
    };
  });
  EXPECT_TRUE(ScriptParser::HasAction("press-ui"));

  const auto bad = ScriptParser::Parse("0 press-ui", "s");
  ASSERT_FALSE(bad.Ok());
  EXPECT_NE(bad.Error().find("missing element path (usage: <time> press-ui <path>)"), std::string::npos);

  const auto r = ScriptParser::Parse("0.1 press-ui Menu/Play", "s");
  ASSERT_TRUE(r.Ok()) << r.Error();
  Input& in = Input::Get();
  in.Reset();
  ScriptRunner runner(*r, in);
  runner.RunFrame(0.05);
  // The action is due at 0.1, so neither parsing nor an earlier frame may run it.
  EXPECT_TRUE(pressed.empty());
  in.BeginFrame();
  runner.RunFrame(0.1);
  EXPECT_EQ(pressed, std::vector<std::string>{"Menu/Play"});
  // The tap arrives as the left mouse button going down at the tap's position.
  EXPECT_TRUE(in.GetMouseButtonDown(MouseButton::Left));
  EXPECT_EQ(in.MousePosition(), Vec2(10, 20));
  in.Reset();
}

TEST(ScriptParser, AMessageStaysOneLineWhateverTheLineHolds) {
  // The first two scripts hold a backslash and an n inside quotes, which the parser turns into a
  // real line break; the others hold raw control characters. The message has to write them as
  // escapes again, so that one error stays one line of output.
  const struct {
    const char* script;
    const char* shown;  // in the message, as written
  } cases[] = {
      {"0.1 key tap \"\\n\"", "unknown key '\\n'"},
      {"\"1\\n2\" key tap A", "bad number '1\\n2'"},
      {"0.1 jmup\rnow", "jmup\\rnow"},
      {"0.1 key tap \"\x01\x7f\"", "'\\x01\\x7f'"},
  };
  for (const auto& c : cases) {
    const auto r = ScriptParser::Parse(c.script, "test");
    ASSERT_FALSE(r.Ok()) << c.script;
    const std::string& described = r.Error();
    EXPECT_EQ(described.find_first_of("\r\n"), std::string::npos) << described;
    EXPECT_NE(described.find(c.shown), std::string::npos) << described;
  }
}

TEST(ScriptParser, UnreadableFileIsAnErrorThatSaysWhy) {
  const struct {
    const char* path;
    const char* reason;
  } cases[] = {
      {"/nonexistent/romp/script.txt", "No such file or directory"},
      {"/", "is a folder, not a file"},
      {"/proc/self/mem", "read failed"},  // every read of it fails with an I/O error
  };
  for (const auto& c : cases) {
    const auto r = ScriptParser::ParseFile(c.path);
    ASSERT_FALSE(r.Ok()) << c.path;
    // No line of a script is at fault here, so the code is 0, unlike a parse error.
    EXPECT_EQ(r.ErrorCode(), 0);
    const std::string& described = r.Error();
    // The path comes first in the message, followed by the system's or the reader's reason in
    // brackets.
    EXPECT_EQ(described.rfind(std::string(c.path) + ": cannot read the script file (", 0), 0u) << described;
    EXPECT_NE(described.find(c.reason), std::string::npos) << described;
  }
}

}  // namespace
}  // namespace romp
