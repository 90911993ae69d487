// The unit tests read brevox-convert's texts as a user under zh_CN.UTF-8 sees them.
#include "cli/language.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class ChineseTexts : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "cli_logic_test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
        ASSERT_TRUE(cli::useLanguage({true, true}));
    }
};

[[maybe_unused]] testing::Environment* const g_chinese =
    testing::AddGlobalTestEnvironment(new ChineseTexts);

} // namespace
