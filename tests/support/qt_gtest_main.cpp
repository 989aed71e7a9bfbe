// GoogleTest entry point with a QApplication, so widget, network and SQL
// tests all run in a Qt event environment (offscreen unless told otherwise).
//
// A folder's tests are linked into one program; CTest runs it once per test
// of the folder with "--qk-source=<file>" (once per source file of that
// test), and only the cases written in those files run.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kSourceFlag[] = "--qk-source=";

// Takes the "--qk-source=" arguments out of argv.
std::vector<std::string> takeSources(int& argc, char** argv)
{
    std::vector<std::string> sources;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kSourceFlag, sizeof kSourceFlag - 1) == 0)
            sources.emplace_back(argv[i] + sizeof kSourceFlag - 1);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return sources;
}

// The compiler may see a source by its absolute path or by one relative to
// the build folder (ccache rewrites paths); the file given here is relative
// to the source tree, so it has to end the test's path at a folder boundary.
bool sameFile(const std::string& testFile, const std::string& source)
{
    if (testFile.size() < source.size()
        || testFile.compare(testFile.size() - source.size(), source.size(), source) != 0)
        return false;
    return testFile.size() == source.size() || testFile[testFile.size() - source.size() - 1] == '/';
}

// gtest's filter syntax: "pos1:pos2-neg1:neg2", with * and ? wildcards.
bool globMatch(const char* p, const char* s)
{
    if (*p == '\0')
        return *s == '\0';
    if (*p == '*')
        return globMatch(p + 1, s) || (*s != '\0' && globMatch(p, s + 1));
    return *s != '\0' && (*p == '?' || *p == *s) && globMatch(p + 1, s + 1);
}

bool anyMatch(const std::string& patterns, const std::string& name)
{
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(':', start);
        if (end == std::string::npos)
            end = patterns.size();
        if (globMatch(patterns.substr(start, end - start).c_str(), name.c_str()))
            return true;
        start = end + 1;
    }
    return false;
}

bool filterMatches(const std::string& filter, const std::string& name)
{
    const size_t dash = filter.find('-');
    const std::string positive = dash == std::string::npos ? filter : filter.substr(0, dash);
    const std::string negative = dash == std::string::npos ? std::string() : filter.substr(dash + 1);
    return (positive.empty() || anyMatch(positive, name)) && !(!negative.empty() && anyMatch(negative, name));
}

// Narrows the run to the cases written in the given files (and matching a
// filter given as well). False when no case is left: a test entry that
// selects nothing is a mistake, not a pass.
bool selectSources(const std::vector<std::string>& sources)
{
    const std::string userFilter = GTEST_FLAG_GET(filter);
    std::string filter;
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const testing::TestSuite* suite = unit->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const testing::TestInfo* info = suite->GetTestInfo(j);
            bool ours = false;
            for (const std::string& source : sources)
                ours = ours || sameFile(info->file(), source);
            const std::string name = std::string(suite->name()) + "." + info->name();
            if (ours && filterMatches(userFilter, name))
                filter += (filter.empty() ? "" : ":") + name;
        }
    }
    if (filter.empty())
        return false;
    GTEST_FLAG_SET(filter, filter);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> sources = takeSources(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (!sources.empty() && !selectSources(sources)) {
        std::fprintf(stderr, "No test case in %s matches.\n", sources.front().c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}
