/*
 * Chooses a check by the end of the path and reports the outcome as text, where an empty string
 * means no problem and anything else is the reason. An extension other than the three handled also
 * gives an empty string, so callers can pass every kind of file. Mp3 data is first read whole into
 * memory.
 */
#include "tools/quillora-content/FileDecoding.h"

#include "common/Mp3Probe.h"

#include <png.h>
#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <vector>

namespace content {
namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test must come first, because the subtraction would wrap around for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string plistProblem(const std::string& path) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) return std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    if (!doc.child("plist").child("dict")) return "not a property list with a root dictionary";
    return {};
}

} // namespace

std::string FileDecoding::mp3Problem(const std::string& data) {
    const common::Mp3Info info = common::Mp3Probe::inspect(data);
    if (info.ok && info.audioFrames > 0) return {};
    return info.ok ? "no audio frame" : info.error;
}

std::string FileDecoding::pngProblem(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::string("not a PNG: ") + image.message;
    image.format = PNG_FORMAT_RGBA;
    // The begin call has filled in width and height, and the format must be set before the size is
    // computed: 100 by 50 pixels in RGBA need 20000 bytes.
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        const std::string why = image.message;
        png_image_free(&image);
        return "does not decode: " + why;
    }
    if (image.width == 0 || image.height == 0) return "has no pixels";
    return {};
}

std::string FileDecoding::problem(const std::string& path) {
    if (endsWith(path, ".png")) return pngProblem(path);
    if (endsWith(path, ".plist")) return plistProblem(path);
    if (endsWith(path, ".mp3")) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return "cannot be read";
        return mp3Problem(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return {};
}

} // namespace content
