// Helpers for the resource tests: find a resource compiled into this test
// program in U.S. English, and read its binary layout safely.
#ifndef MORVANE_TESTS_RESOURCE_BYTES_H
#define MORVANE_TESTS_RESOURCE_BYTES_H

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace restest {

const WORD kUsEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);  // 0x0409

inline HMODULE Module() { return GetModuleHandleW(NULL); }

// The bytes of resource (type, name) in U.S. English; empty when it is missing.
inline std::vector<BYTE> LoadUsEnglish(LPCWSTR type, LPCWSTR name) {
    HRSRC found = FindResourceExW(Module(), type, name, kUsEnglish);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(Module(), found);
    const BYTE* data = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    DWORD size = SizeofResource(Module(), found);
    if (!data || size == 0) return {};
    return std::vector<BYTE>(data, data + size);
}

inline std::vector<BYTE> LoadUsEnglish(WORD type, WORD name) {
    return LoadUsEnglish(MAKEINTRESOURCEW(type), MAKEINTRESOURCEW(name));
}

inline std::string Utf8(const std::wstring& w) {
    if (w.empty()) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), NULL, 0, NULL, NULL);
    std::string s(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), (int)w.size(), &s[0], n, NULL, NULL);
    return s;
}

// A name or an ordinal, as resource templates store them (sz_Or_Ord).
struct NameOrOrdinal {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::string name;  // UTF-8
};

// Reads little-endian fields from a resource's bytes. Reading past the end
// sets overran() and yields zeros, so a malformed resource fails a test
// instead of crashing it.
class ByteReader {
public:
    ByteReader(const BYTE* data, size_t size) : m_begin(data), m_pos(0), m_size(size) {}
    explicit ByteReader(const std::vector<BYTE>& v) : ByteReader(v.data(), v.size()) {}

    size_t offset() const { return m_pos; }
    size_t size() const { return m_size; }
    size_t remaining() const { return m_pos < m_size ? m_size - m_pos : 0; }
    bool overran() const { return m_overran; }
    const BYTE* at(size_t offset) const { return m_begin + offset; }

    void seek(size_t offset) {
        if (offset > m_size) { m_overran = true; m_pos = m_size; } else m_pos = offset;
    }
    void alignDword() { seek((m_pos + 3) & ~size_t(3)); }

    BYTE byte() { BYTE v = 0; read(&v, 1); return v; }
    WORD word() { WORD v = 0; read(&v, 2); return v; }
    short shortValue() { short v = 0; read(&v, 2); return v; }
    DWORD dword() { DWORD v = 0; read(&v, 4); return v; }

    // A NUL-terminated UTF-16 string.
    std::string sz() {
        std::wstring w;
        for (;;) {
            WORD c = word();
            if (m_overran || c == 0) break;
            w.push_back(static_cast<wchar_t>(c));
        }
        return Utf8(w);
    }

    NameOrOrdinal szOrOrd() {
        NameOrOrdinal r;
        WORD first = word();
        if (first == 0xFFFF) {
            r.isOrdinal = true;
            r.ordinal = word();
        } else if (first != 0) {
            seek(m_pos - 2);
            r.name = sz();
        }
        return r;
    }

    void skip(size_t n) { seek(m_pos + n); }

private:
    void read(void* out, size_t n) {
        if (m_overran || n > m_size - m_pos) {
            m_overran = true;
            m_pos = m_size;
            return;
        }
        std::memcpy(out, m_begin + m_pos, n);
        m_pos += n;
    }

    const BYTE* m_begin;
    size_t m_pos;
    size_t m_size;
    bool m_overran = false;
};

// The languages in which (type, name) exists in this program.
inline BOOL CALLBACK CollectLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD lang, LONG_PTR param) {
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(lang);
    return TRUE;
}

inline std::vector<WORD> LanguagesOf(LPCWSTR type, LPCWSTR name) {
    std::vector<WORD> langs;
    EnumResourceLanguagesW(Module(), type, name, CollectLanguage, reinterpret_cast<LONG_PTR>(&langs));
    return langs;
}

// The numeric names of all resources of one type; a named one shows as 0.
inline BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) {
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(
        IS_INTRESOURCE(name) ? LOWORD((ULONG_PTR)name) : 0);
    return TRUE;
}

inline std::vector<WORD> NamesOf(LPCWSTR type) {
    std::vector<WORD> names;
    EnumResourceNamesW(Module(), type, CollectName, reinterpret_cast<LONG_PTR>(&names));
    return names;
}

}  // namespace restest

#endif
