// The examples of docs/ run: every scenario example on the bundled content, the worked topic example of
// docs/content.md on a copy of the content with its files added, and docs/components.md is what the player
// prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "player/run_player.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Outcome;
using testing_support::player;
using testing_support::readAll;

const fs::path kDocs = fs::path(LESSONS_SOURCE_DIR) / "docs";

struct Block {
    std::string info;     // the fence's info string: "scenario", "json", ""
    std::string caption;  // the first line of the paragraph before the block
    std::string text;
};

/// The fenced blocks of a Markdown text, each with the first line of the paragraph before it.
std::vector<Block> blocks(const std::string& markdown) {
    std::vector<Block> out;
    std::istringstream in(markdown);
    std::string line, caption, previous;
    while (std::getline(in, line)) {
        if (!line.starts_with("```")) {
            // Only a line that follows an empty one can start a paragraph, so later lines of the
            // same paragraph leave the caption alone. A heading counts as a paragraph too.
            if (!line.empty() && previous.empty()) caption = line;
            previous = line;
            continue;
        }
        // Text directly under a closing fence then counts as a new paragraph, even without an
        // empty line between them.
        previous.clear();
        // The caption is copied and not cleared, so two blocks with no paragraph between them
        // share one. The inner loop below also consumes the closing fence, which keeps the outer
        // loop from taking it for an opening one. An unclosed block runs to the end of the text.
        Block b{line.substr(3), caption, {}};
        while (std::getline(in, line) && !line.starts_with("```")) b.text += line + "\n";
        out.push_back(std::move(b));
    }
    return out;
}

TEST(Docs, EveryScenarioExamplePlaysOnTheBundledContent) {
    int examples = 0;
    for (const auto& entry : fs::directory_iterator(kDocs)) {
        if (entry.path().extension() != ".md") continue;
        for (const Block& b : blocks(readAll(entry.path()))) {
            if (b.info != "scenario") continue;
            ++examples;
            // The dash makes the player read the scenario from standard input, where the helper
            // puts the block's text.
            Outcome run = player("--content content --scenario -", b.text);
            EXPECT_EQ(run.status, 0) << entry.path().filename() << ": " << run.err;
            EXPECT_EQ(run.err, "") << entry.path().filename();
            EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
        }
    }
    // Without this the test would pass on no examples at all, for instance after the info string
    // of the fences changed.
    EXPECT_GE(examples, 1);
}

/// The object at `path` ("UI/Books") among the roots of a scene file, or null.
nlohmann::json* objectAt(nlohmann::json& scene, const std::string& path) {
    nlohmann::json* list = &scene["roots"];
    nlohmann::json* found = nullptr;
    std::istringstream steps(path);
    // For "UI/Books" the first round searches the roots for UI, then the step expression moves to
    // UI's children for Books. That expression also runs after the last name, so an object without
    // children gains a null "children" entry, which push_back later turns into an array. An empty
    // path takes no round and gives null.
    for (std::string name; std::getline(steps, name, '/'); list = &(*found)["children"]) {
        found = nullptr;
        // The loop does not stop at a match, so among siblings of the same name the last one is
        // taken.
        for (nlohmann::json& o : *list)
            if (o["name"] == name) found = &o;
        if (!found) return nullptr;
    }
    return found;
}

TEST(Docs, TheWorkedTopicExamplePlaysOnACopyOfTheContent) {
    std::string page = readAll(kDocs / "content.md");
    std::size_t section = page.find("## A worked example");
    ASSERT_NE(section, std::string::npos);
    // The process id keeps test runs at the same time apart. A folder left under the same id is
    // removed first, since fs::copy without an overwrite option fails on files that exist.
    fs::path copy = fs::temp_directory_path() / ("lessons-docs-" + std::to_string(getpid()));
    fs::remove_all(copy);
    fs::copy(fs::path(LESSONS_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);

    // The page's wording drives the test: a caption that starts with a path in backquotes and a
    // colon gives a whole file, and "children of `object` in `scene file`" gives one object to add
    // to a scene.
    const std::regex file(R"(^`([^`]+)`:.*)"), child(R"(children of `([^`]+)` in `([^`]+)`)");
    std::string scenario;
    int files = 0, children = 0;
    for (const Block& b : blocks(page.substr(section))) {
        std::smatch m;
        // This pattern is tried first and may match anywhere in the caption, so a line that fits
        // both patterns is taken as an addition and does not overwrite the scene.
        if (std::regex_search(b.caption, m, child)) {
            fs::path scenePath = copy / m[2].str();
            nlohmann::json scene = nlohmann::json::parse(readAll(scenePath));
            nlohmann::json* parent = objectAt(scene, m[1].str());
            ASSERT_NE(parent, nullptr) << m[1];
            (*parent)["children"].push_back(nlohmann::json::parse(b.text));
            // The temporary stream closes at the end of the statement, so a later block for the
            // same scene reads this change back and adds to it.
            std::ofstream(scenePath) << scene.dump();
            ++children;
        } else if (std::regex_match(b.caption, m, file)) {
            fs::path target = copy / m[1].str();
            fs::create_directories(target.parent_path());
            std::ofstream(target) << b.text;
            if (target.extension() == ".scenario") scenario = target.string();
            ++files;
        }
    }
    // A block whose caption fits neither pattern is skipped without a word, so these counts are
    // what notices a reworded caption. Change them together with the page.
    EXPECT_EQ(files, 4);
    EXPECT_EQ(children, 1);
    ASSERT_FALSE(scenario.empty());

    Outcome run = player("--content '" + copy.string() + "' --scenario '" + scenario + "'");
    fs::remove_all(copy);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
    // Finds the first dump line of an object and parses the rest of that line. The space that ends
    // the key keeps "Crystal" from matching "Crystal/Body". Without such a line the result is a
    // null JSON value, which the callers' comparisons then reject.
    auto dumpOf = [&](const std::string& path) {
        std::string key = "] dump " + path + " ";
        std::size_t at = run.out.find(key);
        if (at == std::string::npos) return nlohmann::json();
        std::size_t begin = at + key.size();
        return nlohmann::json::parse(run.out.substr(begin, run.out.find('\n', begin) - begin));
    };
    EXPECT_NE(run.out.find("Found prefab for scene: Crystal\n"), std::string::npos) << run.out;
    EXPECT_EQ(dumpOf("UI/Topics/Title")["components"][0]["fields"]["text"], "Minerals");
    nlohmann::json crystal = dumpOf("Crystal");
    ASSERT_TRUE(crystal.is_object()) << run.out;
    EXPECT_EQ(crystal["transform"]["position"], nlohmann::json::parse("[0.0, 1.0, 3.0]"));
    nlohmann::json animator;
    for (const auto& c : crystal["components"])
        if (c["type"] == "Animator") animator = c["animator"];
    EXPECT_EQ(animator["state"], "Grow");
    // The dump is taken while the Grow state is still playing, past its half but before its end.
    // The scale checked below must therefore lie strictly between its bounds too.
    EXPECT_GT(animator["normalizedTime"].get<double>(), 0.5);
    EXPECT_LT(animator["normalizedTime"].get<double>(), 1.0);
    float scale = dumpOf("Crystal/Body")["transform"]["localScale"][0].get<float>();
    EXPECT_GT(scale, 0.2f);
    EXPECT_LT(scale, 1.0f);
    EXPECT_EQ(dumpOf("Crystal/Label")["active"], true);
    // Arrays compare in order, so the children must also be listed in this sequence.
    EXPECT_EQ(crystal["children"], nlohmann::json::parse(R"(["Body", "Glow", "Label", "Legends"])"));
}

TEST(Docs, TheTypeReferenceIsWhatThePlayerPrints) {
    Outcome all = player("--list-types");
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, readAll(kDocs / "components.md"))
        << "regenerate it: build/default/player --list-types > docs/components.md";
    Outcome one = player("--list-types Animator");
    EXPECT_EQ(one.status, 0) << one.err;
    // rfind with position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(one.out.rfind("## Animator\n", 0), 0u) << one.out;
    // The text for one type must stand unchanged in the full list, and the newline in front makes
    // it begin on a line of its own there.
    EXPECT_NE(all.out.find("\n" + one.out), std::string::npos);
    EXPECT_NE(one.out.find("| `controller` | reference to AnimatorController | `null` | yes |"), std::string::npos)
        << one.out;
    EXPECT_NE(one.out.find("| `SetTrigger` | string |"), std::string::npos) << one.out;
}

}  // namespace
