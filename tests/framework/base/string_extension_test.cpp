#include "framework/base/string_extension.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CaseConversion {
    std::string input;
    std::string output;
};

class SentenceCaseTest : public testing::TestWithParam<CaseConversion> {};

TEST_P(SentenceCaseTest, LowersTextAndCapitalisesSentenceStarts) {
    EXPECT_EQ(Ondel::StringExtension::ToSentenceCase(GetParam().input), GetParam().output)
        << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, SentenceCaseTest,
    testing::Values(
        CaseConversion{"THIS ACTION CANNOT BE UNDONE. ALL YOUR PROGRESS WILL BE LOST.",
                       "This action cannot be undone. All your progress will be lost."},
        CaseConversion{"ARE YOU SURE? YES!", "Are you sure? Yes!"}, CaseConversion{"", ""},
        CaseConversion{"a", "A"},
        // Every mark of ? ! . : , ; starts a capital after white space.
        CaseConversion{"one, two; three: four! five? six. seven",
                       "One, Two; Three: Four! Five? Six. Seven"},
        // No white space after the mark: no capital.
        CaseConversion{"WWW.EXAMPLE.COM IS,FINE", "Www.example.com is,fine"},
        // Several blanks, tabs and line breaks belong to one match.
        CaseConversion{"END.   NEXT.\tTAB.\n\nLINES", "End.   Next.\tTab.\n\nLines"},
        // White space at the very end leaves nothing to capitalise.
        CaseConversion{"a. \n", "A. \n"},
        // Matches do not overlap: the comma is the character after ". ", so "b" stays small.
        CaseConversion{"A. , B", "A. , b"},
        // The start only counts at the very start.
        CaseConversion{"  LEADING BLANKS", "  leading blanks"},
        CaseConversion{"1ST PLACE. 2ND PLACE", "1st place. 2nd place"},
        CaseConversion{"... THEN", "... Then"},
        // No-break space counts as white space; Cyrillic after a mark is capitalised.
        CaseConversion{"ГОТОВО.\u00A0ДАЛЕЕ", "Готово.\u00A0Далее"}),
                         Testing::CaseNameFrom([](const CaseConversion& c) { return c.input; }));

TEST(StringExtensionTest, SentenceCaseCapitalisesAFirstLetterBeyondAscii) {
    EXPECT_EQ(Ondel::StringExtension::ToSentenceCase("ВЫ УВЕРЕНЫ? ВСЕ ДАННЫЕ БУДУТ УДАЛЕНЫ."),
              "Вы уверены? Все данные будут удалены.");
    EXPECT_EQ(Ondel::StringExtension::ToSentenceCase("ÉTÉ. ÇA VA"), "Été. Ça va");
}

TEST(StringExtensionTest, SentenceCaseKeepsBytesThatAreNotUtf8) {
    std::string input = "OK. \xFF\xFE END";
    EXPECT_EQ(Ondel::StringExtension::ToSentenceCase(input), "Ok. \xFF\xFE end");
}

class TitleCaseTest : public testing::TestWithParam<CaseConversion> {};

TEST_P(TitleCaseTest, CapitalisesTheFirstLetterOfEachWord) {
    EXPECT_EQ(Ondel::StringExtension::ToTitleCase(GetParam().input), GetParam().output)
        << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Words, TitleCaseTest,
    testing::Values(CaseConversion{"", ""}, CaseConversion{"hello world", "Hello World"},
                    CaseConversion{"HELLO WORLD", "Hello World"},
                    CaseConversion{"ПРИВЕТ, МИР", "Привет, Мир"},
                    CaseConversion{"ёлка и ЁЖ", "Ёлка И Ёж"},
                    CaseConversion{"ДОБРО пожаловать В игру", "Добро Пожаловать В Игру"},
                    CaseConversion{"ÉCOLE ÀÉÎÕÜ straße", "École Àéîõü Straße"},
                    CaseConversion{"ŁÓDŹ ŻÓŁW", "Łódź Żółw"},
                    CaseConversion{"jean-luc o'neil", "Jean-Luc O'neil"},
                    CaseConversion{"it’s fine", "It’s Fine"},
                    CaseConversion{"3RD level42 x", "3Rd Level42 X"},
                    CaseConversion{"  two  blanks ", "  Two  Blanks "},
                    CaseConversion{"emoji😀word", "Emoji😀Word"}),
                         Testing::CaseNameFrom([](const CaseConversion& c) { return c.input; }));

}  // namespace
