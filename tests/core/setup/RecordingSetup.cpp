// A driver setup library that only keeps what the ODBC installer hands it: the
// driver name and the attribute list with its closing NUL, written to the file
// named by $VORKUL2_SETUP_RECORD. It reports success.
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((visibility("default"))) int ConfigDSN(void*, unsigned short, const char* driver,
                                                               const char* attributes)
{
    const char* path = std::getenv("VORKUL2_SETUP_RECORD");
    if (!path || !driver || !attributes)
        return 0;
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return 0;
    std::fprintf(file, "%s\n", driver);
    const char* end = attributes;
    while (*end)
        end += std::strlen(end) + 1;
    std::fwrite(attributes, 1, std::size_t(end - attributes) + 1, file);
    std::fclose(file);
    return 1;
}
