#pragma once
// A geographic position, as the location component gives it.
struct Location {
    float latitude = 0;
    float longitude = 0;
    float altitude = 0;
};
