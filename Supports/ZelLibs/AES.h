#pragma once

// AES-128 on one 16-byte block at a time, step by step as FIPS-197 writes it.
// The state is held row by row: byte r + 4c of a block is row r, column c.
class AES {
public:
    AES();

    // Both read 16 bytes at in and the first 16 key bytes (keyLen below 16 is
    // refused with null). The result points into this object and stays valid
    // until the next call on it.
    unsigned char* Cipher(const unsigned char* in, const unsigned char* key, unsigned keyLen);
    unsigned char* InvCipher(const unsigned char* in, const unsigned char* key, unsigned keyLen);

    // For many blocks under one key: expand it once, then run blocks through.
    bool SetKey(const unsigned char* key, unsigned keyLen);
    unsigned char* EncryptBlock(const unsigned char* in);
    unsigned char* DecryptBlock(const unsigned char* in);

    static constexpr unsigned kBlockSize = 16;
    static constexpr unsigned kKeySize = 16;

private:
    static constexpr int kRounds = 10;

    void KeyExpansion();
    void AddRoundKey(int round);
    void SubBytes();
    void ShiftRows();
    void MixColumns();
    void InvSubBytes();
    void InvShiftRows();
    void InvMixColumns();
    void Round(int i);
    void FinalRound();
    void InvRound(int i);
    void InvFinalRound();
    void EncryptionProcess();
    void DecryptionProcess();
    void InitialState(const unsigned char* block);
    void InitialCipherText();
    void InitialplainText();
    static unsigned char GFMultplyByte(unsigned char a, unsigned char b);
    void GFMultplyBytesMatrix(const unsigned char matrix[4][4]);
    void BuildSBox();
    void BuildInvSBox();

    unsigned char plainText_[kBlockSize];
    unsigned char state_[4][4];
    unsigned char key_[kKeySize];
    unsigned char roundKeys_[kRounds + 1][kBlockSize];
    unsigned char cipherText_[kBlockSize];
    unsigned char sBox_[256];
    unsigned char invSBox_[256];
};
