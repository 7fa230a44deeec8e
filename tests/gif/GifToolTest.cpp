// The export tool in-process: PNG export must carry exactly the canvases the
// raw export writes, and bad command lines or outputs must fail loudly.
#include "tools/quillora-gif/GifTool.h"

#include "tests/gif/GifFixture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using F = GifFixture;

// The first frame fills the 5 x 3 canvas, the second covers a 2 x 2 patch and the third just the
// right-hand column. The exports therefore have to hold composed canvases, not the frames' own
// rectangles. The file is rewritten under the same name at each call.
std::string threeFrameGif() {
    FixtureFrame a = F::solid(0, 0, 5, 3, 1);
    a.extensions = {F::gce(0, false, 10)};
    FixtureFrame b = F::solid(1, 1, 2, 2, 2);
    b.extensions = {F::gce(2, false, 10)};
    FixtureFrame c = F::solid(4, 0, 1, 3, 3);
    c.extensions = {F::gce(0, true, 10, 0)};
    return F::writeBytes("tool.gif", F(5, 3).globalMap(F::ramp(4)).frame(a).frame(b).frame(c).encode());
}

std::string freshDir(const std::string& name) {
    // threeFrameGif() is called for its folder; it writes the same bytes again, so a path obtained
    // earlier stays good. The implicit conversion from path to std::string works where paths are
    // made of char, as on POSIX systems.
    const std::string dir = std::filesystem::path(threeFrameGif()).parent_path() / name;
    // A folder that does not exist is no error here. The path is left absent, so the tool has to
    // create it.
    std::filesystem::remove_all(dir);
    return dir;
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives an empty vector on failure and leaves w and h untouched, so callers should set them
// beforehand.
std::vector<uint8_t> readPngRgba(const std::string& path, int* w, int* h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // The format must be chosen between the two libpng calls and before PNG_IMAGE_SIZE, which
    // works out the buffer size from it: 5 * 3 * 4 = 60 bytes here.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, which the comparison with the raw file
    // depends on.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    *w = static_cast<int>(image.width);
    *h = static_cast<int>(image.height);
    return pixels;
}

TEST(GifTool, PngExportHoldsTheSameCanvasesAsRawExport) {
    const std::string gif = threeFrameGif();
    const std::string raw = freshDir("raw");
    const std::string png = freshDir("png");
    GifTool tool;
    ASSERT_EQ(tool.run({"render", gif, "--out", raw}), GifTool::kOk);
    ASSERT_EQ(tool.run({"render", gif, "--out", png, "--png"}), GifTool::kOk);
    for (int k = 0; k < 3; ++k) {
        const std::string step = "/step_" + std::to_string(k);
        // Starting from 0 makes a missing or unreadable PNG fail the size checks, even if the raw
        // file were missing too and both pixel lists were empty.
        int w = 0;
        int h = 0;
        const std::vector<uint8_t> decoded = readPngRgba(png + step + ".png", &w, &h);
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 3);
        EXPECT_EQ(decoded, readFile(raw + step + ".rgba")) << "step " << k;
    }
    // Without --times each frame is rendered once, at the end of its delay.
    const std::vector<uint8_t> steps = readFile(raw + "/steps.json");
    // The whole file is compared, so key order, spacing and the final newline are part of the
    // format.
    EXPECT_EQ(std::string(steps.begin(), steps.end()),
              "[{\"frame\":0,\"time\":100},{\"frame\":1,\"time\":200},{\"frame\":2,\"time\":300}]\n");
}

TEST(GifTool, RefusesBadCommandLinesAndUnwritableOutput) {
    const std::string gif = threeFrameGif();
    struct Case {
        const char* why;
        std::vector<std::string> args;
        int status;
    };
    // 4294967296 is 2^32, one more than a 32-bit time can hold. The output under a file fails
    // because the GIF is a regular file and cannot contain a folder. Missing inputs have their own
    // status, apart from usage and output errors.
    const Case cases[] = {
        {"no command", {}, GifTool::kUsageOrOutputError},
        {"unknown command", {"play", gif}, GifTool::kUsageOrOutputError},
        {"no output folder", {"render", gif}, GifTool::kUsageOrOutputError},
        {"negative time", {"render", gif, "--times", "5,-1", "--out", "/tmp"}, GifTool::kUsageOrOutputError},
        {"empty time", {"render", gif, "--times", "5,,6", "--out", "/tmp"}, GifTool::kUsageOrOutputError},
        {"time beyond 32 bits",
         {"render", gif, "--times", "4294967296", "--out", "/tmp"},
         GifTool::kUsageOrOutputError},
        {"output under a file", {"render", gif, "--out", gif + "/inside"}, GifTool::kUsageOrOutputError},
        {"missing file", {"info", "/nonexistent/quillora/a.gif"}, GifTool::kCannotLoad},
        {"missing file render", {"render", "/nonexistent/quillora/a.gif", "--out", "/tmp/x"}, GifTool::kCannotLoad},
    };
    GifTool tool;
    // One tool object runs the whole table, so a refused command must not affect the next.
    for (const Case& c : cases) EXPECT_EQ(tool.run(c.args), c.status) << c.why;
}

// info names the stroke boundaries, an empty list for a GIF without them.
TEST(GifTool, InfoListsTheStrokeEnds) {
    // Both times fit the 300 ms loop, the second being its very end.
    const std::vector<uint8_t> marked = F::withStrokeEnds(readFile(threeFrameGif()), {100, 300});
    struct Case {
        std::string file;
        const char* expected;
    };
    const Case cases[] = {{threeFrameGif(), "\"stroke_ends_ms\":[]"},
                          {F::writeBytes("marked.gif", marked), "\"stroke_ends_ms\":[100,300]"}};
    for (const Case& c : cases) {
        // Capture has to be closed by GetCapturedStdout before it can start again. The status
        // check is therefore an EXPECT: an ASSERT would leave the test with capture still on.
        testing::internal::CaptureStdout();
        EXPECT_EQ(GifTool().run({"info", c.file}), GifTool::kOk);
        const std::string out = testing::internal::GetCapturedStdout();
        // Looks for a fragment, so other fields of the output can change without breaking this
        // test.
        EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    }
}

} // namespace
