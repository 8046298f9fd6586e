/*
 * Runs each registered seed maker and writes its seeds in binary under the folder given on the
 * command line, one subfolder per target.
 */
#include <filesystem>
#include <fstream>
#include <iostream>

#include "seed_registry.h"

std::vector<TSeedMaker>& SeedMakers() {
    // Built on the first call, so static TSeedGroup objects in other source files can register in
    // whatever order they are initialised.
    static std::vector<TSeedMaker> makers;
    return makers;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_seeds CORPUS_DIR\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const auto& make : SeedMakers()) {
        for (const auto& seed : make()) {
            std::filesystem::create_directories(root / seed.target);
            std::ofstream(root / seed.target / seed.name, std::ios::binary)
                .write(seed.bytes.data(), static_cast<std::streamsize>(seed.bytes.size()));
        }
    }
    return 0;
}
