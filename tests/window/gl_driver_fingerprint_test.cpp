// The GL driver's fingerprint, which the GL check's answer is remembered
// under: the same after a package that is no part of GL is installed beside
// it, another after any change of the driver's own files, of the cards, or
// of what steers GL. Over a system laid out in a folder of the test's own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdl/probe_memory.hpp"
#include "support/harness.hpp"

namespace ardessa::test {
namespace {

namespace fs = std::filesystem;

// Makes the missing parent folders first, so a caller can name a file anywhere in the laid-out
// system. A file already there is truncated and written anew, which is how the cases below
// "update" a library.
void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the next fingerprint is taken.
    std::ofstream(file, std::ios::binary) << text;
}

// A variable set for the test's span, as it was afterwards.
class Variable {
public:
    // Keeps the pointer to the name, not a copy, so the name must outlive the object; the callers
    // pass literals.
    Variable(const char* name, const char* value) : name_(name) {
        // Copied before the variable is overwritten, since the text getenv points to may not
        // survive setenv.
        if (const char* v = std::getenv(name)) old_ = v;
        ::setenv(name, value, 1);
    }
    // An empty `old_` means the variable was not set at all, which differs from being set to an
    // empty text, so it is removed again rather than blanked.
    ~Variable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, perhaps over a later change.
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A system with Mesa's GL through the vendor-neutral dispatch, one card.
GlDriverPlaces lay_out(const fs::path& at) {
    GlDriverPlaces p{at / "usr/lib/x86_64-linux-gnu", at};
    put(p.libs / "libGL.so.1.7.0", "dispatch");
    // The link's target is relative, so it resolves within the link's own folder, wherever the
    // system is laid out.
    fs::create_symlink("libGL.so.1.7.0", p.libs / "libGL.so.1");
    put(p.libs / "libGLX_mesa.so.0.0.0", "mesa glx");
    fs::create_symlink("libGLX_mesa.so.0.0.0", p.libs / "libGLX_mesa.so.0");
    put(p.libs / "libGLdispatch.so.0", "glvnd");
    put(p.libs / "libSDL2-2.0.so.0", "sdl");
    put(p.libs / "libpng16.so.16", "png");
    // Two drivers, so that one can be updated or removed while the other stays as it was.
    put(p.libs / "dri/swrast_dri.so", "mesa's drivers");
    put(p.libs / "dri/iris_dri.so", "mesa's drivers");
    put(at / "usr/share/glvnd/egl_vendor.d/50_mesa.json", "{}");
    put(at / "dev/dri/card0", "");
    put(at / "dev/dri/renderD128", "");
    put(at / "sys/class/drm/card0/device/vendor", "0x8086\n");
    put(at / "sys/class/drm/card0/device/device", "0x5917\n");
    return p;
}

TEST(GlDriverFingerprint, OnlyTheDriverItselfChangesIt) {
    // `change` edits the system after its first fingerprint; `changes` says whether the second
    // must differ from it.
    struct Case {
        const char* what;
        std::function<void(const GlDriverPlaces&)> change;
        bool changes;
    } cases[] = {
        {"nothing", [](const GlDriverPlaces&) {}, false},
        {"an unrelated library installed beside GL's",
         [](const GlDriverPlaces& p) { put(p.libs / "libfoo.so.3", "foo"); }, false},
        {"an unrelated library replaced", [](const GlDriverPlaces& p) { put(p.libs / "libpng16.so.16", "png 2"); },
         false},
        {"a package's folder beside the drivers",
         [](const GlDriverPlaces& p) { fs::create_directories(p.libs / "gdk-pixbuf-2.0"); }, false},
        {"a file elsewhere in /usr/share", [](const GlDriverPlaces& p) { put(p.root / "usr/share/doc/foo", "x"); },
         false},
        {"the DRI driver updated", [](const GlDriverPlaces& p) { put(p.libs / "dri/swrast_dri.so", "mesa 23"); }, true},
        {"a DRI driver added", [](const GlDriverPlaces& p) { put(p.libs / "dri/radeonsi_dri.so", "amd"); }, true},
        {"a DRI driver removed", [](const GlDriverPlaces& p) { fs::remove(p.libs / "dri/iris_dri.so"); }, true},
        {"Mesa's GLX library updated",
         [](const GlDriverPlaces& p) { put(p.libs / "libGLX_mesa.so.0.0.0", "mesa glx, newer"); }, true},
        {"NVIDIA's GLX library installed",
         [](const GlDriverPlaces& p) { put(p.libs / "libGLX_nvidia.so.0", "nvidia"); }, true},
        {"an EGL vendor added",
         [](const GlDriverPlaces& p) { put(p.root / "usr/share/glvnd/egl_vendor.d/10_nvidia.json", "{}"); }, true},
        {"a second card", [](const GlDriverPlaces& p) { put(p.root / "dev/dri/card1", ""); }, true},
        {"another card in the same slot",
         [](const GlDriverPlaces& p) { put(p.root / "sys/class/drm/card0/device/device", "0x3e92\n"); }, true},
        {"NVIDIA's driver version",
         [](const GlDriverPlaces& p) { put(p.root / "proc/driver/nvidia/version", "NVRM version: 535.183\n"); }, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Each case starts from a fresh system in a numbered folder, so no change carries over
        // into the next; the fingerprints compared are both of the same folder.
        const GlDriverPlaces places = lay_out(dir.path() / std::to_string(n++));
        const std::string before = gl_driver_fingerprint(places);
        // Taken again with nothing changed: a fingerprint that varied by itself would make the
        // cases that expect a difference pass for no reason.
        EXPECT_EQ(gl_driver_fingerprint(places), before);
        c.change(places);
        // Checks both ways: an unrelated change that alters the fingerprint fails just as a driver
        // change that leaves it alone. The card swapped in the same slot goes from 0x5917 to
        // 0x3e92, a text of equal length, so file sizes alone would not tell them apart.
        EXPECT_EQ(gl_driver_fingerprint(places) != before, c.changes);
    }
}

TEST(GlDriverFingerprint, WhatSteersGlChangesIt) {
    TempDir dir;
    const GlDriverPlaces places = lay_out(dir.path());
    const std::string plain = gl_driver_fingerprint(places);
    for (const char* name : {"DISPLAY", "LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "__GLX_VENDOR_LIBRARY_NAME",
                             "MESA_LOADER_DRIVER_OVERRIDE", "DRI_PRIME"}) {
        SCOPED_TRACE(name);
        // Lasts for one turn of the loop, so each variable is tried alone against `plain`.
        Variable v(name, "ardessa-test");
        EXPECT_NE(gl_driver_fingerprint(places), plain);
    }
    // With the variables put back the first answer returns, so the differences came from them and
    // not from the calls in between.
    EXPECT_EQ(gl_driver_fingerprint(places), plain);
    // Drivers from a folder the environment names: theirs count too.
    const fs::path own = dir.path() / "own-dri";
    put(own / "swrast_dri.so", "built here");
    Variable v("LIBGL_DRIVERS_PATH", own.c_str());
    // Taken with the variable already set, so the difference checked below comes from the driver
    // file's new content and not from the variable itself.
    const std::string with_own = gl_driver_fingerprint(places);
    put(own / "swrast_dri.so", "built here again");
    EXPECT_NE(gl_driver_fingerprint(places), with_own);
}

// The real system's, twice in a row: the same.
TEST(GlDriverFingerprint, TheSameOnEveryStart) {
    EXPECT_EQ(gl_driver_fingerprint(), gl_driver_fingerprint());
    // Two fingerprints could also agree because no library folder was found, so the real system
    // must name one.
    EXPECT_FALSE(gl_driver_places().libs.empty());
}

}  // namespace
}  // namespace ardessa::test
