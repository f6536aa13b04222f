// fuzz_seed_maker QUEUE_DIR REPLY_DIR: writes real encoded texts under the
// build's keys as the first inputs of the queue and reply fuzzers: queue
// files as the game writes them and replies as the server sends them,
// encoded with OpenSSL and zlib.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OpenSslOracle.h"
#include "QfKeys.h"

namespace {

const std::vector<std::string> kQueueTexts = {
    "{\"data\":[{\"action\":1,\"count\":15,\"type\":4}]}\n",
    "{\"data\":[{\"action\":0,\"count\":3,\"type\":4},{\"action\":1,\"count\":120,\"type\":0}],"
    "\"notify\":[{\"action\":2,\"key_id\":1,\"star\":3}]}\n",
    "{\"data\":null,\"notify\":[{\"action\":1,\"key_id\":4,\"star\":0}]}\n",
    "{\"data\":5,\"notify\":\"reports\"}\n",
    "null\n",
    "{\"data\":" + std::string(1001, '[') + std::string(1001, ']') + "}\n",
};

const std::vector<std::string> kReplyTexts = {
    "{\"check_num\":3,\"check_list\":[true,true,false,false,false,false,false]}",
    "{\"data_status\":false,\"last_data\":{\"coins\":1200,\"heart\":9,\"bomb\":2,\"color_ball\":1,\"path_sign\":0}}",
    "{\"data_status\":true}",
    "{\"buy_status\":true,\"coins\":500}",
    "{\"list\":[{\"id\":1,\"count\":100,\"plus\":0},{\"id\":2,\"count\":550,\"plus\":50},"
    "{\"id\":3,\"count\":1200,\"plus\":200},{\"id\":4,\"count\":2500,\"plus\":500}]}",
    "{\"user_id\":\"0123456789abcdef0123456789abcdef\"}",
    "{\"check_num\":" + std::string(1001, '[') + std::string(1001, ']') + "}",
    // Counts no player can have, and a list of maps for levels in the table and out of it.
    "{\"data_status\":false,\"last_data\":{\"coins\":-5,\"heart\":2147483647,\"bomb\":-1000,"
    "\"color_ball\":100000000,\"path_sign\":99999999}}",
    "{\"list\":[{\"id\":1,\"count\":-100,\"plus\":2147483647},{\"id\":2,\"count\":99999999,\"plus\":1}]}",
    "{\"map_build\":4,\"map_list\":[{\"small_level\":3,\"map_data\":\"02000000030000004e6f304e6f314e64305370324b7933576434\"},"
    "{\"small_level\":31,\"map_data\":\"02000000030000004e6f304e6f314e64305370324b7933576434\"},"
    "{\"small_level\":2147483647,\"map_data\":\"0100000001000000537031\"},"
    "{\"small_level\":-2,\"map_data\":\"0100000001000000537031\"}]}",
    // A price list with prices no shop can ask beside usable ones.
    "{\"item\":[{\"type\":1,\"price\":250},{\"type\":2,\"price\":-5},{\"type\":3,\"price\":0},"
    "{\"type\":5,\"price\":2147483647},{\"type\":5,\"price\":500}]}",
};

bool writeSeeds(const std::filesystem::path& folder, const std::vector<std::string>& texts, const std::string& key,
                bool isHex)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (std::size_t index = 0; index < texts.size(); ++index) {
        const std::string hex = OpenSslOracle::encode(texts[index], key);
        std::ofstream file(folder / ("seed-" + std::to_string(index)), std::ios::binary | std::ios::trunc);
        file << (isHex ? hex : OpenSslOracle::fromHex(hex));
        if (!file) {
            return false;
        }
    }
    return !error;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seed_maker QUEUE_DIR REPLY_DIR\n");
        return 2;
    }
    const bool isWritten = writeSeeds(argv[1], kQueueTexts, QfKeys::confirmQueueKey(), false) &&
                           writeSeeds(argv[2], kReplyTexts, QfKeys::serverDataKey(), true);
    return isWritten ? 0 : 1;
}
