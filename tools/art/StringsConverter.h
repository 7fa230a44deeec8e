#pragma once
// The UI texts are written by hand as JSON (easy to edit and review) and
// shipped as the XML property list the app's configuration loader reads.

#include <string>

namespace art {

/// Outcome of a conversion: the plist text, or a message naming the source
/// (and its line where one can be given).
struct StringsConversion {
    bool ok = false;
    std::string plist;
    std::string error;
};

class StringsConverter {
public:
    /// Converts a JSON object of ASCII-identifier keys to text values into a
    /// plist whose root holds metadata{format=1} and data{key->string}.
    /// `sourceName` is used in messages, e.g. "package/strings.json:7: ...".
    static StringsConversion convert(const std::string& jsonText, const std::string& sourceName);

    /// Reads `inputPath`, converts it and replaces `outputPath` atomically.
    /// Returns an empty string on success, else the message (output untouched).
    static std::string convertFile(const std::string& inputPath, const std::string& outputPath);

private:
    static size_t lineOfKey(const std::string& jsonText, const std::string& key, int occurrence);
};

} // namespace art
