#pragma once
// Looking at a written PDF with poppler's command-line tools: the program's
// output, the page count, whether every font is embedded.

#include <cstdlib>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace pdf_tools {

// Standard output of a program run with an argument vector (no shell).
inline std::string output(const std::vector<std::string>& command) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const bool spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    ssize_t got;
    while (spawned && (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    if (spawned) ::waitpid(child, &status, 0);
    return text;
}

inline int pageCount(const std::string& pdf) {
    const std::string info = output({"pdfinfo", pdf});
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Every font of the PDF is embedded (the "emb" column of pdffonts).
inline bool allFontsEmbedded(const std::string& pdf) {
    std::istringstream lines(output({"pdffonts", pdf}));
    std::string header, line;
    std::getline(lines, header);
    const size_t column = header.find(" emb ") + 1;
    std::getline(lines, line); // the rule under the header
    int fonts = 0;
    while (std::getline(lines, line)) {
        ++fonts;
        if (column == 0 || line.size() < column + 3 || line.compare(column, 3, "yes") != 0) return false;
    }
    return fonts > 0;
}

} // namespace pdf_tools
