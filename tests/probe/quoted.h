// One field of the probe's output lines, shared by probe.exe and probehook.dll.
#ifndef MORVANE_PROBE_QUOTED_H
#define MORVANE_PROBE_QUOTED_H

#include <cstdio>
#include <string>

// A title as one quoted field: quotes and backslashes are escaped, control
// characters shown as \xHH, so a line never breaks.
inline std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", c);
            out += esc;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

#endif
