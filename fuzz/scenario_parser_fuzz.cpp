// Scenario scripts: any text parses or is refused with one ScenarioError naming its line.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "scenario/scenario_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        scenario::Scenario s = scenario::Scenario::Parse(text, "fuzz.scenario");
        for (const scenario::ScenarioCommand& c : s.commands)
            if (c.line < 1) fuzz_support::broken("a command without its line");
    } catch (const scenario::ScenarioError& e) {
        if (std::string(e.what()).rfind("fuzz.scenario:", 0) != 0) fuzz_support::broken(e.what());
    }
    return 0;
}
