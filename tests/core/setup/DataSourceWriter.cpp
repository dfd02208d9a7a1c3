// Another program writing data sources through the ODBC installer, as a start
// of the calculator does: adds the data source named by its first argument
// again and again, each time with the next data file, then exits 0 when every
// request was carried out.
#include <odbcinst.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const std::string dsn = argv[1];
    const char* driver = argv[2];
    const int rounds = std::atoi(argv[3]);
    for (int round = 0; round < rounds; ++round) {
        const std::string items[] = {"DSN=" + dsn, "uid=abcd", "pwd=abcd",
                                     "DBQ=/data/" + dsn + "/" + std::to_string(round) + ".dat"};
        std::string attributes;
        for (const std::string& item : items)
            attributes += item + '\0';
        if (!SQLConfigDataSource(nullptr, ODBC_ADD_SYS_DSN, driver, attributes.c_str())) {
            std::fprintf(stderr, "request %d refused\n", round);
            return 1;
        }
    }
    return 0;
}
