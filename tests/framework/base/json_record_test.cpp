#include "framework/base/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/record.h"
#include "support/case_name.h"

namespace NullSample {

enum class Kind { A = 0, B = 1 };

struct Inner {
    int amount = 4;
};
BROLT_RECORD(Inner, amount)

struct Record {
    int count = 5;
    int64_t ts = 6;
    float speed = 0.5f;
    double ratio = 0.25;
    bool isOn = true;
    Kind kind = Kind::B;
    std::string name = "kept";
    std::optional<std::string> ct = "wood";
    std::optional<int> limit = 9;
    Inner inner;
    std::vector<int> values = {1, 2};
    std::vector<std::string> links = {"a"};
    std::map<std::string, int> counters = {{"x", 1}};
    std::map<std::string, std::string> labels = {{"x", "one"}};
};
BROLT_RECORD(Record, count, ts, speed, ratio, isOn, kind, name, ct, limit, inner, values, links,
             counters, labels)

}  // namespace NullSample

namespace {

using Ondel::JsonRecord;

struct NullCase {
    const char* json;
    /// Whether the reader refuses the whole text; otherwise `check` says what it read.
    bool isWrongType;
    bool (*check)(const NullSample::Record&);
};

const NullCase kNullCases[] = {
    {R"({"count": null})", true, nullptr},
    {R"({"ts": null})", true, nullptr},
    {R"({"speed": null})", true, nullptr},
    {R"({"ratio": null})", true, nullptr},
    {R"({"isOn": null})", true, nullptr},
    {R"({"kind": null})", true, nullptr},
    {R"({"inner": null})", true, nullptr},
    {R"({"inner": {"amount": null}})", true, nullptr},
    {R"({"values": null})", true, nullptr},
    {R"({"values": [1, null, 3]})", true, nullptr},
    {R"({"links": null})", true, nullptr},
    {R"({"counters": null})", true, nullptr},
    {R"({"counters": {"x": null}})", true, nullptr},
    {R"({"labels": null})", true, nullptr},
    // Text may be null: it replaces the default and reads as empty text.
    {R"({"name": null})", false, [](const NullSample::Record& r) { return r.name.empty(); }},
    {R"({"links": ["a", null]})", false,
     [](const NullSample::Record& r) {
         return r.links == std::vector<std::string>{"a", ""};
     }},
    {R"({"labels": {"y": null}})", false,
     [](const NullSample::Record& r) { return r.labels.at("y").empty(); }},
    // An optional holds null as empty, text or not.
    {R"({"ct": null})", false, [](const NullSample::Record& r) { return !r.ct.has_value(); }},
    {R"({"limit": null})", false, [](const NullSample::Record& r) { return !r.limit.has_value(); }},
    // Absent members are not null: they keep their defaults.
    {R"({})", false,
     [](const NullSample::Record& r) {
         return r.count == 5 && r.name == "kept" && r.ct == "wood" && r.inner.amount == 4;
     }},
};

class JsonRecordNullTest : public testing::TestWithParam<NullCase> {};

TEST_P(JsonRecordNullTest, NullIsTheWrongTypeForEverythingButTextAndOptionals) {
    const NullCase& nullCase = GetParam();
    NullSample::Record record;
    auto json = JsonRecord::Json::parse(nullCase.json);
    if (nullCase.isWrongType) {
        EXPECT_THROW(JsonRecord::Read(json, record), JsonRecord::WrongType) << nullCase.json;
        return;
    }
    ASSERT_NO_THROW(JsonRecord::Read(json, record)) << nullCase.json;
    EXPECT_TRUE(nullCase.check(record)) << nullCase.json;
}

INSTANTIATE_TEST_SUITE_P(Members, JsonRecordNullTest, testing::ValuesIn(kNullCases),
                         Testing::CaseNameFrom([](const NullCase& row) { return row.json; }));

TEST(JsonRecordTest, EmptyOptionalIsWrittenAsNullAndReadBack) {
    NullSample::Record record;
    record.ct.reset();
    JsonRecord::Json json = JsonRecord::Write(record, JsonRecord::FloatForm::ShortestText);
    EXPECT_TRUE(json.at("ct").is_null());

    NullSample::Record back;
    JsonRecord::Read(json, back);
    EXPECT_FALSE(back.ct.has_value());
}

}  // namespace
