#pragma once
// The script actions every run knows: keys, axes, pointer, fingers, pad, text, screenshots and quit.
#include <functional>
#include <string>

#include "engine/input/ScriptParser.h"

namespace romp {

using ScriptActionAdder = std::function<void(const std::string& name, std::string usage, ScriptParser::ActionParser)>;
void RegisterBuiltinScriptActions(const ScriptActionAdder& add);

}  // namespace romp
