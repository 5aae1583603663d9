#pragma once
// The cases measured side by side: the same request to every library that
// supports it, at each stage, and the size every one of them must produce.
#include "Runner.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

struct Side {
    std::string library; // "Quenzo" first, then the peers
    std::function<std::unique_ptr<Runner>(const Request&, Stage)> make;
    std::function<std::string(Symbology, Stage)> includes;
};

struct Case {
    std::string id;        // benchmark name prefix, e.g. "qr_url_m"
    std::string symbology; // "QR Code"
    std::string title;     // "30-character URL, level M"
    Request request;
    std::string expectedMatrix; // describeMatrix of every library's matrix
    std::string expectedBitmap; // describeBitmap of every library's bitmap
    // Pixels Quenzo's drawing rules add right of and below the symbol at one
    // pixel per module (PDF417 bars are bar rectangles, one pixel row taller
    // than their height).
    int quenzoOverhangX = 0;
    int quenzoOverhangY = 0;
    bool largest = false; // the largest case of its symbology: its peak memory is measured
    // Where a peer makes a larger symbol of the same data and options than
    // Quenzo (automatic compaction), that peer's own size, checked instead.
    struct PeerSize {
        std::string library;
        std::string matrix;
        std::string bitmap;
    };
    std::vector<PeerSize> largerPeers = {};
};

// Quenzo first, then zint, zxing-cpp, libqrencode.
const std::vector<Side>& sides();
const std::vector<Case>& cases();

inline const char* stageName(Stage s) { return s == Stage::Matrix ? "matrix" : "bitmap"; }

} // namespace bench
