#pragma once

#include <string>
#include <vector>

struct sqlite3;

// Opens "usr" with the SQLite C API and reads its blobs with OpenSslOracle,
// so a test sees the file as another reader would, not through our service.
class SaveFileInspector {
public:
    struct InfoCell {
        int id = 0;
        std::string key;
        std::string value;
        bool isEncoded = false;  // both cells are blobs that decode
    };
    struct LevelCell {
        int locked = -1;
        int level = -1;
        int bestScore = -1;
        int lastScore = -1;
        int currentStar = -1;
        bool isEncoded = false;  // all five cells are blobs that decode
    };

    explicit SaveFileInspector(const std::string& path);
    ~SaveFileInspector();
    SaveFileInspector(const SaveFileInspector&) = delete;
    SaveFileInspector& operator=(const SaveFileInspector&) = delete;

    bool isOpen() const { return database_ != nullptr; }
    std::vector<InfoCell> infoCells() const;
    std::vector<LevelCell> levelCells() const;
    // The decoded ids of "tb_grant", in order; "<damaged>" for one that does not decode.
    std::vector<std::string> grantedRecordIds() const;
    // The decoded value under a key; "<missing>" without a row, "<damaged>" when it does not decode.
    std::string valueOf(const std::string& key) const;
    std::string rawValueOf(const std::string& key) const;
    // Replaces the stored blob of a key's value with raw bytes.
    void overwriteValue(const std::string& key, const std::string& bytes) const;
    std::string integrityCheck() const;
    void exec(const char* script) const;

private:
    sqlite3* database_ = nullptr;
};
