#include "framework/base/source_names.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SignatureCase {
    std::string signature;
    std::string methodName;
};

class MethodNameTest : public testing::TestWithParam<SignatureCase> {};

TEST_P(MethodNameTest, KeepsOnlyTheBareName) {
    EXPECT_EQ(Ondel::SourceNames::MethodNameOfSignature(GetParam().signature),
              GetParam().methodName);
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, MethodNameTest,
    testing::Values(
        SignatureCase{"void Brolt::Enemy::TakeHit(int, float)", "TakeHit"},
        SignatureCase{"std::string Ondel::LogsManager::ThisTag() const", "ThisTag"},
        SignatureCase{"Brolt::Player::Player()", "Player"}, SignatureCase{"int main()", "main"},
        SignatureCase{"void Brolt::Level::Run()::<lambda(int)>", "Run"},
        SignatureCase{"T Ondel::GameExtension::ToObject(std::string_view) [with T = Foo]",
                      "ToObject"},
        SignatureCase{"std::vector<std::pair<int, int> > Brolt::Grid::Cells<3>(int)", "Cells"},
        SignatureCase{"void {anonymous}::Helper()", "Helper"}, SignatureCase{"Update", "Update"}),
                         Testing::CaseNameFrom([](const SignatureCase& c) { return c.methodName; }));

class Outer {
public:
    struct Inner {};
};

TEST(SourceNamesTest, ClassNamesDropNamespacesAndOuterClasses) {
    EXPECT_EQ(Ondel::SourceNames::ClassNameOf(typeid(Outer::Inner)), "Inner");
    EXPECT_EQ(Ondel::SourceNames::ClassNameOf(typeid(std::vector<int>)),
              "vector<int, std::allocator<int> >");
    EXPECT_EQ(Ondel::SourceNames::ClassNameOf(typeid(double)), "double");
}

TEST(SourceNamesTest, CallSiteGivesTheEnclosingFunction) {
    EXPECT_EQ(Ondel::SourceNames::MethodNameOf(std::source_location::current()), "TestBody");
}

}  // namespace
