#pragma once
// The help viewer's programming interface: one call that takes the owner
// window, the help file (optionally followed by ">" and a window type, or by
// "::/" and a file inside it), a command and the command's data. The viewer
// opens compiled help files (.chm) and shows their topics in windows of its own
// that stay open independent of the program's windows.
#include <cstdint>
#include <functional>

inline constexpr std::uint32_t HH_DISPLAY_TOPIC = 0x0000;
inline constexpr std::uint32_t HH_DISPLAY_TOC = 0x0001;
inline constexpr std::uint32_t HH_DISPLAY_INDEX = 0x0002;
inline constexpr std::uint32_t HH_DISPLAY_SEARCH = 0x0003;
inline constexpr std::uint32_t HH_KEYWORD_LOOKUP = 0x000D;
inline constexpr std::uint32_t HH_DISPLAY_TEXT_POPUP = 0x000E;
inline constexpr std::uint32_t HH_HELP_CONTEXT = 0x000F;
inline constexpr std::uint32_t HH_CLOSE_ALL = 0x0012;
inline constexpr std::uint32_t HH_ALINK_LOOKUP = 0x0013;

// The records some commands take; texts are in the local 8-bit encoding and a
// null pointer stands for an absent text. cbStruct carries the record size the
// viewer expects (the sizes of the original 32-bit layout).
struct HH_FTS_QUERY {
    std::int32_t cbStruct = 0;
    std::int32_t fUniCodeStrings = 0;
    const char* pszSearchQuery = nullptr;
    std::int32_t iProximity = 0;
    std::int32_t fStemmedSearch = 0;
    std::int32_t fTitleOnly = 0;
    std::int32_t fExecute = 0;
    const char* pszWindow = nullptr;
};
inline constexpr std::int32_t kHhFtsQuerySize = 32;

struct HH_AKLINK {
    std::int32_t cbStruct = 0;
    std::int32_t fReserved = 0;
    const char* pszKeywords = nullptr; // ";"-separated
    const char* pszUrl = nullptr;      // shown when nothing matches
    const char* pszMsgText = nullptr;  // else this message, when nothing matches
    const char* pszMsgTitle = nullptr;
    const char* pszWindow = nullptr;
    std::int32_t fIndexOnFail = 0;
};
inline constexpr std::int32_t kHhAklinkSize = 32;

struct HH_POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct HH_RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

struct HH_POPUP {
    std::int32_t cbStruct = 0;
    std::int32_t hinst = 0;
    std::uint32_t idString = 0; // topic number in the text file named by the file argument
    const char* pszText = nullptr;
    HH_POINT pt;                  // screen position of the popup's top centre
    std::int32_t clrForeground = -1; // colours with red in the low byte; -1: the default
    std::int32_t clrBackground = -1;
    HH_RECT rcMargins;            // -1: the default margin
    const char* pszFont = nullptr; // "face, size, charset, styles"
};
inline constexpr std::int32_t kHhPopupSize = 52;

// Carries out a command; returns the handle of the viewer window that shows
// the result, or 0 when nothing is shown. dwData is a number, a text or a
// record's address as the command wants.
std::int32_t HtmlHelpA(std::int32_t hwndCaller, const char* pszFile, std::uint32_t uCommand, std::uintptr_t dwData);

// True when this build carries the viewer.
bool HelpViewerAvailable();

using HtmlHelpHandler =
    std::function<std::int32_t(std::int32_t hwndCaller, const char* pszFile, std::uint32_t uCommand, std::uintptr_t dwData)>;
// Replaces the viewer (tests record the calls); an empty function restores it.
void SetHtmlHelpHandler(HtmlHelpHandler handler);
