// A course file as the game reads it at start-up and for --course. Whatever the bytes, the reader
// either reports what is wrong, one line each, or gives a course that survives being written and read
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "game/courses/CourseFile.h"

using namespace romp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CourseDoc doc;
  const std::vector<CourseFinding> findings = ReadCourseText(text, "fuzz.json", doc);
  for (const CourseFinding& f : findings) {
    FUZZ_CHECK(!f.code.empty());
    FUZZ_CHECK(f.file == "fuzz.json");
    FUZZ_CHECK(f.Line().find('\n') == std::string::npos);
  }
  if (!findings.empty()) return 0;
  FUZZ_CHECK(doc.version >= 1 && doc.version <= kCourseFileVersion);
  FUZZ_CHECK(!doc.id.empty() && !doc.stages.empty());
  CourseDoc again;
  const std::vector<CourseFinding> reread = ReadCourseText(WriteCourseText(doc), "fuzz.json", again);
  FUZZ_CHECK(reread.empty());
  FUZZ_CHECK(again == doc);
  return 0;
}
