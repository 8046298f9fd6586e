// The seed corpus of the fuzz targets, written by the fixture builders that
// the tests use. Each seeds_*.cpp registers its files with a static
// TSeedGroup; make_seeds writes them all to <corpus>/<target>/<name>.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TSeed {
    std::string target;  // fuzz target name, e.g. "fuzz_corelet"
    std::string name;    // file name inside the target's corpus folder
    std::string bytes;
};

using TSeedMaker = std::function<std::vector<TSeed>()>;

std::vector<TSeedMaker>& SeedMakers();

struct TSeedGroup {
    explicit TSeedGroup(TSeedMaker maker) { SeedMakers().push_back(std::move(maker)); }
};
