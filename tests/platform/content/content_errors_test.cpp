// Bad content stops the load with one message naming the file, the place and the fault, and leaves nothing.
#include <sys/stat.h>

#include <functional>
#include <map>
#include <utility>

#include "content_fixture.h"
#include "content_test_types.h"

using namespace platform;

namespace {

/// A scene of one object "World" with a child "Child", whose ContentProbe has `fields`.
std::string probeScene(const std::string& fields) {
    // The fields text is pasted in unquoted as the value of "fields", so it must be a complete
    // JSON object by itself. The component is the first of the first root, which is why messages
    // about its fields begin with /roots/0/components/0/fields. Its id "probe" lets a listener in
    // those fields name the component that holds it.
    return R"({"roots": [{"name": "World", "children": [{"name": "Child"}],
                "components": [{"type": "ContentProbe", "id": "probe", "fields": )" +
           fields + "}]}]}";
}

// One row of the table below: the content to write and the exact text that loading it must give.
struct BadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold nothing
    // but letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::string scene;                         // Scenes/Bad.json
    // Keys are paths relative to the content folder and values are the text of each file. Left
    // empty when the fault lies in the scene alone.
    std::map<std::string, std::string> files;  // further files
    // Compared as a whole, so a change to the wording, the place or a suggestion in the loader has
    // to be made here too.
    std::string message;
};

const BadCase kCases[] = {
    {"MalformedJson",
     "{\"roots\": [\n  {\"name\": \"A\",, }\n]}",
     {},
     "Scenes/Bad.json at line 2, column 16: malformed JSON: syntax error while parsing object key - unexpected ','; "
     "expected string literal"},
    {"UnknownComponentType",
     R"({"roots": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
     {},
     "Scenes/Bad.json at /roots/0/components/0/type: unknown component type \"NoSuchThing\""},
    {"MisspeltComponentType",
     R"({"roots": [{"name": "A", "components": [{"type": "Buton"}]}]})",
     {},
     "Scenes/Bad.json at /roots/0/components/0/type: unknown component type \"Buton\" (did you mean \"Button\"?)"},
    {"MisspeltField",
     probeScene(R"({"sped": 1})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/sped: ContentProbe has no field \"sped\" (did you mean "
     "\"speed\"?)"},
    {"MisspeltListenerOperation",
     probeScene(R"({"onFire": [{"target": {"path": "World/Child"}, "operation": "SetActiv", "bool": true}]})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/onFire/0/operation: the target has no operation \"SetActiv\" "
     "(did you mean \"SetActive\"?)"},
    {"MisspeltCurveProperty",
     R"({"assets": [{"id": "c", "type": "AnimationClip", "fields": {"curves": [{"property": "LocalScal"}]}}],
         "roots": []})",
     {},
     "Scenes/Bad.json at /assets/0/fields/curves/0/property: unknown curve property LocalScal: give LocalPosition, "
     "LocalEulerAngles, LocalScale or Active (or 0 to 3) (did you mean \"LocalScale\"?)"},
    {"CurvePropertyOutOfRange",
     R"({"assets": [{"id": "c", "type": "AnimationClip", "fields": {"curves": [{"property": 4}]}}], "roots": []})",
     {},
     "Scenes/Bad.json at /assets/0/fields/curves/0/property: unknown curve property 4: give LocalPosition, "
     "LocalEulerAngles, LocalScale or Active (or 0 to 3)"},
    {"DataAssetAsComponent",
     R"({"roots": [{"name": "A", "components": [{"type": "ContentProbeAsset"}]}]})",
     {},
     "Scenes/Bad.json at /roots/0/components/0/type: \"ContentProbeAsset\" is not a component type"},
    {"UnknownField",
     probeScene(R"({"nosuch": 1})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/nosuch: ContentProbe has no field \"nosuch\""},
    {"RunTimeField",
     probeScene(R"({"runtimeCounter": 3})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/runtimeCounter: \"runtimeCounter\" of ContentProbe is run-time "
     "state, not content"},
    {"UnknownObjectKey",
     R"({"roots": [{"name": "A", "colour": 1}]})",
     {},
     "Scenes/Bad.json at /roots/0/colour: unknown key \"colour\" of an object"},
    {"ObjectWithoutName",
     R"({"roots": [{"active": true}]})",
     {},
     "Scenes/Bad.json at /roots/0: an object needs \"name\""},
    {"WrongKindInt",
     probeScene(R"({"number": "seven"})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/number: expected an integer"},
    {"WrongKindVector",
     probeScene(R"({"offset": [1, 2]})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/offset: expected an array of 3 numbers"},
    {"WrongKindVectorItem",
     probeScene(R"({"offset": [1, "x", 2]})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/offset/1: expected a number"},
    {"WrongKindReference",
     probeScene(R"({"target": "World/Child"})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/target: expected a reference: null or an object with \"path\", "
     "\"id\", \"asset\" or \"resource\""},
    {"WrongKindInAssetRecord",
     probeScene(R"({"data": {"asset": "Data/probe.json"}})"),
     {{"Data/probe.json", R"({"type": "ContentProbeAsset", "fields": {"entries": [{"count": "x"}]}})"}},
     "Data/probe.json at /fields/entries/0/count: expected an integer"},
    {"ReferenceOfTheWrongType",
     probeScene(R"({"peer": {"path": "World/Child"}})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/peer: object \"World/Child\" has no ContentProbe"},
    {"AssetWhereObjectExpected",
     probeScene(R"({"target": {"asset": "Data/probe.json"}})"),
     {{"Data/probe.json", R"({"type": "ContentProbeAsset"})"}},
     "Scenes/Bad.json at /roots/0/components/0/fields/target: expected a reference to a GameObject, but "
     "\"Data/probe.json\" is a ContentProbeAsset"},
    {"DanglingPath",
     probeScene(R"({"target": {"path": "World/Nope"}})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/target/path: no object at \"World/Nope\" in this file"},
    {"AmbiguousRoot",
     R"({"roots": [{"name": "Twin"}, {"name": "Other"}, {"name": "Twin"},
                   {"name": "P", "components": [{"type": "ContentProbe", "fields": {"target": {"path": "Twin"}}}]}]})",
     {},
     "Scenes/Bad.json at /roots/3/components/0/fields/target/path: object path \"Twin\" is ambiguous: 2 objects are "
     "named \"Twin\""},
    {"AmbiguousChild",
     R"({"roots": [{"name": "A", "children": [{"name": "C"}, {"name": "C"}, {"name": "C"}]},
                   {"name": "P", "components": [{"type": "ContentProbe", "fields": {"target": {"path": "A/C"}}}]}]})",
     {},
     "Scenes/Bad.json at /roots/1/components/0/fields/target/path: object path \"A/C\" is ambiguous: 3 objects are "
     "named \"C\""},
    {"PathThroughAMissingChild",
     probeScene(R"({"target": {"path": "World/Child/Child"}})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/target/path: no object at \"World/Child/Child\" in this file"},
    {"DanglingId",
     probeScene(R"({"peer": {"id": "nope"}})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/peer/id: no object, component or asset with id \"nope\" in "
     "this file"},
    {"DanglingListenerTarget",
     probeScene(R"({"onFire": [{"target": {"path": "Gone"}, "operation": "Fire"}]})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/onFire/0/target/path: no object at \"Gone\" in this file"},
    {"UnknownListenerOperation",
     probeScene(R"({"onFire": [{"target": {"id": "probe"}, "operation": "Explode"}]})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/onFire/0/operation: the target has no operation \"Explode\""},
    {"ListenerArgumentOfTheWrongKind",
     probeScene(R"({"onFire": [{"target": {"id": "probe"}, "operation": "SetLabel", "int": 3}]})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/onFire/0/int: operation \"SetLabel\" takes string argument"},
    {"DuplicateId",
     R"({"roots": [{"name": "A", "id": "x", "components": [{"type": "ContentProbe", "id": "x"}]}]})",
     {},
     "Scenes/Bad.json at /roots/0/components/0/id: duplicate id \"x\" (first at /roots/0)"},
    {"MissingAsset",
     probeScene(R"({"data": {"asset": "Data/missing.json"}})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/data/asset: missing asset file \"Data/missing.json\""},
    {"MissingSubAsset",
     probeScene(R"({"data": {"asset": "Data/probe.json", "id": "inner"}})"),
     {{"Data/probe.json", R"({"type": "ContentProbeAsset"})"}},
     "Scenes/Bad.json at /roots/0/components/0/fields/data/id: asset file \"Data/probe.json\" has no id \"inner\""},
    {"MissingTemplate",
     probeScene(R"({"model": {"resource": "Science prefabs/Nope"}})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/model/resource: missing template resource \"Science "
     "prefabs/Nope\" (no file Resources/Science prefabs/Nope.json)"},
    {"TemplateAsDataAsset",
     probeScene(R"({"data": {"asset": "Resources/T.json"}})"),
     {{"Resources/T.json", R"({"root": {"name": "T"}})"}},
     "Resources/T.json: this is a scene or template, not a data asset"},
    {"BadTemplateInScene",
     probeScene(R"({"model": {"resource": "T"}})"),
     {{"Resources/T.json", R"({"root": {"name": "T", "components": [{"type": "ContentProbe", "fields": {"x": 1}}]}})"}},
     "Resources/T.json at /root/components/0/fields/x: ContentProbe has no field \"x\""},
    {"NotATransform",
     R"({"roots": [{"name": "A", "transform": {"type": "ContentProbe"}}]})",
     {},
     "Scenes/Bad.json at /roots/0/transform/type: \"ContentProbe\" is not a transform type"},
    {"PathUpOutOfTheFolder",
     probeScene(R"({"data": {"asset": "../outside.json"}})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/data/asset: the path \"../outside.json\" leaves the content "
     "folder"},
    {"AbsolutePath",
     probeScene(R"({"data": {"asset": "/etc/hostname"}})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/data/asset: the path \"/etc/hostname\" is absolute; content "
     "paths are relative to the content folder"},
    {"SymlinkOutOfTheFolder",
     probeScene(R"({"data": {"asset": "Data/link.json"}})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/data/asset: the path \"Data/link.json\" leaves the content "
     "folder"},
    {"DoubleOverflow",
     R"({"roots":[{"name":"A","layer":1e400}]})",
     {},
     "Scenes/Bad.json at line 1, column 35: malformed JSON: number overflow parsing '1e400'"},
    {"DoubleOverflowInAnAsset",
     probeScene(R"({"data": {"asset": "Data/big.json"}})"),
     {{"Data/big.json", "{\"type\": \"ContentProbeAsset\",\n \"fields\": {\"title\": -2e308}}"}},
     "Data/big.json at line 2, column 27: malformed JSON: number overflow parsing '-2e308'"},
    {"NulInAPath",
     probeScene(R"({"data": {"asset": "Data/probe.json\u0000.txt"}})"),
     {{"Data/probe.json", R"({"type": "ContentProbeAsset"})"}},
     "Scenes/Bad.json at /roots/0/components/0/fields/data/asset: a content path cannot hold a NUL byte"},
    {"TemplatePathOutOfTheFolder",
     probeScene(R"({"model": {"resource": "../../outside"}})"),
     {},
     "Scenes/Bad.json at /roots/0/components/0/fields/model/resource: the path \"../../outside\" leaves the "
     "content folder"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// ContentTest already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface. TestWithParam would add a second copy of that base.
class BadContent : public testing_support::ContentTest, public ::testing::WithParamInterface<BadCase> {};

// Runs once for each row of kCases. The folder is filled first, then the engine's objects and
// scenes are counted, and the load must fail with the row's message and leave both counts as they
// were.
TEST_P(BadContent, StopsWithOneMessageAndLeavesNothing) {
    const BadCase& c = GetParam();
    write("Scenes/Bad.json", c.scene);
    for (const auto& [file, text] : c.files) write(file, text);
    // A valid asset beside the content folder, where "../outside.json" leads. As it would load
    // without complaint if it were reached, the cases that point at it can pass only when the path
    // itself is refused.
    std::ofstream(base / "outside.json") << R"({"type": "ContentProbeAsset"})";
    // Many rows write nothing under Data, and the link on the next line needs its parent folder to
    // exist. An existing folder is left as it is.
    std::filesystem::create_directories(folder / "Data");
    // The link's own path stays inside the folder and only its target lies outside, so a check of
    // the path's text alone would let SymlinkOutOfTheFolder through. The link is made for each
    // row, though a single row refers to it.
    std::filesystem::create_symlink(base / "outside.json", folder / "Data/link.json");
    mount();
    // Counted after mounting, so that whatever mounting itself creates is not mistaken for a
    // leftover of the failed load.
    std::size_t objects = engine.objects().size();
    int scenes = engine.scenes().sceneCount();

    std::string error;
    // A null scene and a filled error string are the two halves of the failure; the string is
    // compared next.
    EXPECT_EQ(loadScene("Bad", error), nullptr);
    EXPECT_EQ(error, c.message);
    // Objects built before the fault was met must be gone again. In DanglingPath, for example,
    // World and Child are well formed and only the reference between them is wrong.
    EXPECT_EQ(engine.objects().size(), objects) << "something of the failed load stayed";
    EXPECT_EQ(engine.scenes().sceneCount(), scenes);
}

// The lambda names each test after its row instead of its index, as in
// Content/BadContent.StopsWithOneMessageAndLeavesNothing/MalformedJson. The fixture turns the
// slashes of that name into underscores for its temporary folder, which is therefore different for
// each row.
INSTANTIATE_TEST_SUITE_P(Content, BadContent, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// For faults that take more than one scene load and one message to show: several loads in a row,
// files changed between loads, or other ways in, such as mounting and Resources::Load.
class ContentFaults : public testing_support::ContentTest {};

// Here the bad path is the name handed to the loader and not a value in a file, so the messages
// have no file or place in front.
TEST_F(ContentFaults, SceneNamesStayInsideTheFolder) {
    write("Scenes/Fine.json", R"({"roots": []})");
    // A valid scene at the spot that Scenes/../../outside.json leads to, so the refusal must come
    // from the path and not from a missing or malformed file.
    std::ofstream(base / "outside.json") << R"({"roots": []})";
    mount();
    std::string error;
    EXPECT_EQ(loadScene("../../outside", error), nullptr);
    EXPECT_EQ(error, "the path \"../../outside\" leaves the content folder");
    // A name that stays inside but has no file gets a different message, which shows both the name
    // asked for and the file looked for.
    EXPECT_EQ(loadScene("Missing", error), nullptr);
    EXPECT_EQ(error, "no scene \"Missing\" (Scenes/Missing.json does not exist)");
    // The two failures must not spoil the library for a later good load. A scene with no roots is
    // valid and gives a scene, not null.
    EXPECT_NE(loadScene("Fine", error), nullptr) << error;
}

/// A scene whose one root has `depth` objects, each the only child of the one before.
std::string nestedScene(int depth) {
    // A depth of 2 gives {"roots": [{"name": "N", "children": [{"name": "N", "children": []}]}]}.
    // The text is one single line, on which the column worked out in the nesting test depends.
    std::string text = R"({"roots": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    // Closes as many objects as the loop above opened, the innermost one having an empty
    // "children" array. The final return closes "roots" and the document.
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// Checks both sides of the limit: 255 objects make 2 + 2 * 255 = 512 levels and load, while the
// brace of a 256th object would open level 513.
TEST_F(ContentFaults, NestingIsRefusedBeyondItsLimitWithThePlaceWhereItGoesTooDeep) {
    // 512 levels of arrays and objects: the "roots" array and object, then two for each object below it.
    write("Scenes/Deepest.json", nestedScene(255));
    // The smallest depth that must be refused, one object more than the scene above.
    write("Scenes/TooDeep.json", nestedScene(256));
    // About 60,000 levels, far past the limit. It must give the same message as TooDeep, so
    // reading has to stop at the limit and not after going down through the whole file.
    write("Scenes/Far.json", nestedScene(30000));
    mount();
    std::string error;
    Scene* scene = loadScene("Deepest", error);
    ASSERT_NE(scene, nullptr) << error;
    std::size_t depth = 0;
    // Follows the first child down from the root and counts the root too, so the result is the
    // number of objects in the chain. This shows that the deepest scene allowed is built whole and
    // not cut short.
    for (Transform* t = scene->GetRootGameObjects()[0]->transform(); t; t = t->childCount() ? t->GetChild(0) : nullptr)
        ++depth;
    EXPECT_EQ(depth, 255u);
    // Both names expect the same column, because the two texts are identical up to the point where
    // the limit is passed.
    for (const char* name : {"TooDeep", "Far"}) {
        EXPECT_EQ(loadScene(name, error), nullptr);
        // The place is the brace of the 256th object.
        std::size_t column =
            std::string(R"({"roots": [)").size() + 255 * std::string(R"({"name": "N", "children": [)").size() + 1;
        // The opening text has 11 characters and each object before the 256th adds 27, so the
        // brace is at 11 + 255 * 27 + 1 = 6897, the last 1 being there because columns count from
        // 1.
        EXPECT_EQ(error, cat("Scenes/", name, ".json at line 1, column ", column,
                             ": nested deeper than 512 levels of arrays and objects"));
    }
}

// This file is read while mounting, before there is a scene to load, so its faults arrive as a
// ContentError thrown by mount() and not through an error string.
TEST_F(ContentFaults, ContentJsonIsCheckedLikeEveryOtherFile) {
    // Well-formed settings outside the folder, so the linked case below can fail only because of
    // where the link leads.
    std::ofstream(base / "outside.json") << R"({"startScene": "Elsewhere"})";
    // Each pair is a way to make content.json and the message that mounting must then give. The
    // last two are a named pipe and a folder, which exist under the right name but are not regular
    // files. Opening a pipe for reading normally blocks until a writer appears, so a mount that
    // simply opened it would hang this test.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { write("content.json", R"({"startScene": 1e999})"); },
         "content.json at line 1, column 20: malformed JSON: number overflow parsing '1e999'"},
        {[&] { std::filesystem::create_symlink(base / "outside.json", folder / "content.json"); },
         "content.json: the path \"content.json\" leaves the content folder"},
        {[&] { ASSERT_EQ(mkfifo((folder / "content.json").c_str(), 0600), 0); },
         "content.json: the file cannot be read"},
        {[&] { std::filesystem::create_directories(folder / "content.json"); },
         "content.json: the file cannot be read"},
    };
    for (const auto& [make, message] : cases) {
        SCOPED_TRACE(message);
        // Clears what the previous pass made, whether file, link, pipe or folder, since making a
        // link or a pipe fails when the name is taken. For a link it removes the link and not its
        // target, and on the first pass, with nothing there, it does nothing.
        std::filesystem::remove_all(folder / "content.json");
        make();
        try {
            mount();
            // Reached only if mount() returns. Without it a fault that went unnoticed would pass
            // the test silently.
            ADD_FAILURE() << "mounted";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// The first load fails on an unknown id although its asset is good. If that asset stayed cached,
// the second load would still show the title "first".
TEST_F(ContentFaults, AFailedLoadCachesNothingSoAMendedFileLoads) {
    write("Scenes/A.json", probeScene(R"({"data": {"asset": "Data/good.json"}, "peer": {"id": "nope"}})"));
    write("Data/good.json", R"({"type": "ContentProbeAsset", "fields": {"title": "first"}})");
    mount();
    std::string error;
    // If this load succeeded, Data/good.json could rightly be cached and the rest of the test
    // would prove nothing.
    ASSERT_EQ(loadScene("A", error), nullptr);
    // Data/good.json was read by the failed load; it is read again, as it is now.
    write("Scenes/A.json", probeScene(R"({"data": {"asset": "Data/good.json"}})"));
    // The path is unchanged and only the title differs, so the title found at the end tells which
    // reading of the file the scene received.
    write("Data/good.json", R"({"type": "ContentProbeAsset", "fields": {"title": "second"}})");
    Scene* scene = loadScene("A", error);
    ASSERT_NE(scene, nullptr) << error;
    EXPECT_EQ(find(scene, "World")->GetComponent<ContentProbe>()->data->title, "second");
}

// Resources::Load has no error argument, so a fault goes to the error log, or to the library's
// onError once a handler is set. The caller sees null either way.
TEST_F(ContentFaults, BadTemplatesAreReportedOnceAndLoadAsNull) {
    write("Resources/Broken.json", R"({"root": {"name": "B", "components": [{"type": "Nope"}]}})");
    mount();
    std::size_t objects = engine.objects().size();
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    EXPECT_EQ(engine.objects().size(), objects);
    // Comparing with a list of one checks both the text and that the single load was logged once.
    EXPECT_EQ(
        logTexts(LogLevel::Error),
        std::vector<std::string>{"Resources/Broken.json at /root/components/0/type: unknown component type \"Nope\""});

    std::vector<std::string> reported;
    // From here on faults come to this handler. File and place are joined with a bar so that one
    // string shows both, and shows when either is empty.
    library().onError = [&](const ContentError& e) { reported.push_back(e.file() + "|" + e.place()); };
    // An empty path is reported as a fault, but one that belongs to no file and no place, hence
    // the lone bar expected below.
    EXPECT_EQ(Resources::Load(""), nullptr);
    // The broken template is reported again on a second request, so the earlier failure was not
    // remembered as a plain null.
    EXPECT_EQ(Resources::Load("Broken"), nullptr);
    EXPECT_EQ(reported, (std::vector<std::string>{"|", "Resources/Broken.json|/root/components/0/type"}));
}

// A check of the path's text alone: no engine is running and no folder is mounted, so the paths
// need not exist.
TEST(ContentResources, APathStaysInsideUnlessItIsAbsoluteOrClimbsAboveItsFolder) {
    // Count the depth segment by segment, with "." and empty segments adding nothing. In
    // "a/b/../../c" it goes 1, 2, 1, 0, 1 and never falls below zero, so the path stays inside. In
    // "a/../../b" it goes 1, 0, -1, and the last step down to "b" doesn't make up for having left.
    const std::pair<const char*, bool> cases[] = {
        {"Heart", true}, {"a/../b", true},     {"./a/./b", true}, {"a//b", true},         {"a/b/../../c", true},
        {"../b", false}, {"a/../../b", false}, {"..", false},     {"/etc/passwd", false}, {"a/./../..", false},
    };
    for (const auto& [path, inside] : cases) EXPECT_EQ(Resources::StaysInside(path), inside) << path;
}

// A path given to Resources::Load that leaves the folder counts as naming no resource: the result
// is null and nothing is reported. The same path in a "resource" field of a scene is a fault, as
// the case TemplatePathOutOfTheFolder shows.
TEST_F(ContentFaults, ResourcePathsThatLeaveTheResourcesFolderNameNothing) {
    // A valid template, so that any of the outside files would load and give an object if its path
    // were followed.
    const std::string shape = R"({"root": {"name": "Loose"}})";
    write("Loose.json", shape);                     // in the content folder, outside Resources
    std::ofstream(base / "outside.json") << shape;  // outside the content folder
    write("Resources/Science prefabs/Inside.json", R"({"root": {"name": "Inside"}})");
    mount();
    std::vector<std::string> reported;
    library().onError = [&](const ContentError& e) { reported.push_back(e.what()); };
    // From Resources, "../Loose" and the two longer forms ending in Loose lead to Loose.json in
    // the content folder, and "../../outside" leads to the file above it. Staying within the
    // content folder is thus not enough: the limit is Resources itself.
    for (const char* path :
         {"../Loose", "Science prefabs/../../Loose", "../../outside", "/etc/passwd", "a/../../Loose"})
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
    // Both ways of reporting are checked, the handler and the log, since a fault could turn up in
    // either.
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(logTexts().empty());
    // No folder "x" exists, so the dots must be resolved in the text of the path before the disk
    // is asked. Dots that stay inside are accepted.
    GameObject* inside = Resources::Load("Science prefabs/./x/../Inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->name(), "Inside");
}

// An asynchronous load has no error string to fill, so the fault goes to the log, with the scene's
// name put in front of the usual message.
TEST_F(ContentFaults, AsynchronousLoadsLogTheFault) {
    write("Scenes/Bad.json", probeScene(R"({"speed": "fast"})"));
    mount();
    auto load = engine.scenes().LoadSceneAsync("Bad");
    // Already set when the call returns: no frame is stepped between the call and this check.
    EXPECT_TRUE(load->failed);
    EXPECT_EQ(logTexts(LogLevel::Error),
              std::vector<std::string>{"Scene 'Bad' couldn't be loaded: Scenes/Bad.json at "
                                       "/roots/0/components/0/fields/speed: expected a number"});
}

}  // namespace
