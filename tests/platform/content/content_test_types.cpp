/*
 * Registers the three test types by name with the fields and operations that content may use, so
 * the loader can match the keys and type names in JSON to C++ members. The strings given here are
 * the ones that the test files and the expected messages spell out, so they must change together.
 */
#include "content_test_types.h"

#include "platform/engine/reflect.h"

using namespace platform;

// Has no base, unlike the two types below: it is a plain record held by value in the "entries"
// list of an asset.
REFLECT(ContentProbeRecord) {
    reflect<ContentProbeRecord>("ContentProbeRecord")
        .field("label", &ContentProbeRecord::label)
        .field("count", &ContentProbeRecord::count)
        .field("link", &ContentProbeRecord::link);
}

REFLECT(ContentProbeAsset) {
    reflect<ContentProbeAsset>("ContentProbeAsset")
        .base<Object>()
        .field("title", &ContentProbeAsset::title)
        .field("entries", &ContentProbeAsset::entries)
        .field("other", &ContentProbeAsset::other);
}

// The two fields marked Private are known by name but may not be set from content, which gives
// "runtimeCounter" its own message instead of "has no field".
REFLECT(ContentProbe) {
    reflect<ContentProbe>("ContentProbe")
        .base<Behaviour>()
        .field("number", &ContentProbe::number)
        .field("speed", &ContentProbe::speed)
        .field("flag", &ContentProbe::flag)
        .field("label", &ContentProbe::label)
        .field("offset", &ContentProbe::offset)
        .field("tint", &ContentProbe::tint)
        .field("target", &ContentProbe::target)
        .field("anchor", &ContentProbe::anchor)
        .field("peer", &ContentProbe::peer)
        .field("data", &ContentProbe::data)
        .field("model", &ContentProbe::model)
        .field("items", &ContentProbe::items)
        .field("onFire", &ContentProbe::onFire)
        .field("runtimeCounter", &ContentProbe::runtimeCounter, Access::Private)
        .field("awakes", &ContentProbe::awakes, Access::Private)
        .op("Fire", &ContentProbe::Fire)
        .op("SetLabel", &ContentProbe::SetLabel);
}
