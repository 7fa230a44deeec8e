#pragma once
// Whether a restore may go on in a data folder whose lock it tried to take,
// and, when it may not, what holds the folder: the app, or another restore
// (which leaves its journal in the folder it is changing).

#include "common/DataFolderLock.h"

#include <string>

class RestoreLock {
public:
    /// True when `lock` (taken on `lockDir`) is held by another program;
    /// `error` then says whether that is the app or a restore under way.
    static bool heldElsewhere(const common::DataFolderLock& lock, const std::string& lockDir, std::string& error);

    /// Whether a restore's journal is in `lockDir` or in one of its
    /// children's folders right under it.
    static bool restoreUnderWay(const std::string& lockDir);
};
