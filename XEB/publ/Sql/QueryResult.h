#pragma once

#include "XEB/publ/Core/Array.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/String.h"
#include "XEB/publ/Sql/I_Cursor.h"
#include "XEB/publ/Util_classes/ForeignPlugin_imp.h"
#include "XEB/publ/Values/DTFormat.h"

namespace xeb::wsql {

/// The kinds of answer.
enum class EQueryResult : uint32_t { kEmpty, kCursor, kBoolean, kULong, kString };

/// The same kinds as bits.
enum class EQueryResultEx : uint32_t { kEmpty = 0, kCursor = 1, kBoolean = 2, kULong = 4, kString = 8 };

/// What else a command did, as bits.
enum class EQueryFlags : uint32_t {
    kNoQueryFlags = 0,
    kSchemaWasModified = 1,
    kDatabaseWasChanged = 2,
    kXMLResult = 4,
};

/// The result of one SQL command. One thread fills it; afterwards it is only read.
///
/// It may be given answers of several kinds. A kind that it was never given reads as null, false, 0 or empty.
class WSHARED_API QueryResult : public RefCounted<ForeignPlugin_imp> {
public:
    using Messages = smart_ptr<ArrayOfClasses<String>>;

    /// The bits of the options: the lists of messages that a result carries.
    static constexpr uint16_t kWarnings = 1;
    static constexpr uint16_t kTunes = 2;
    static constexpr uint16_t kOutputs = 4;

    /// Attaches an empty list for each of the three bits that `options` has.
    explicit QueryResult(uint16_t options = 0);
    /// A copy shares the cursor. It has no options and no lists, and a fresh date format.
    QueryResult(QueryResult const& other);
    ~QueryResult() override;

    /// The kind that was stored last.
    EQueryResult get_Type() const { return m_answer.type; }
    /// All kinds that were stored.
    EQueryResultEx get_TypeEx() const { return EQueryResultEx{m_answer.typeBits}; }
    bool hasType(EQueryResult type) const;

    smart_ptr<I_Cursor> get_AsCursor() const { return m_answer.cursor; }
    void put_AsCursor(smart_ptr<I_Cursor> cursor);
    bool get_AsBoolean() const { return m_answer.boolean; }
    void put_AsBoolean(bool value);
    uint32_t get_AsULong() const { return m_answer.number; }
    void put_AsULong(uint32_t value);
    String get_AsString() const { return m_answer.text; }
    void put_AsString(String text);

    EQueryFlags get_Flags() const { return EQueryFlags{m_answer.flags}; }
    /// Adds flags; `kNoQueryFlags` clears them all.
    void SetFlags(EQueryFlags flags);
    uint32_t get_LastRecID() const { return m_answer.lastRecID; }
    void put_LastRecID(uint32_t recID) { m_answer.lastRecID = recID; }
    String get_Explanation() const { return m_answer.explanation; }
    void put_Explanation(String text) { m_answer.explanation = std::move(text); }

    /// A list that is absent is null. Setting one sets its bit of the options.
    uint16_t get_Options() const { return m_options; }
    Messages get_Warnings() const { return m_warnings; }
    void put_Warnings(Messages warnings);
    Messages get_Tunes() const { return m_tunes; }
    void put_Tunes(Messages tunes);
    Messages get_Outputs() const { return m_outputs; }
    void put_Outputs(Messages outputs);

    /// At first the format of the user's locale.
    DTFormat& get_DTFormat() { return m_format; }
    DTFormat const& get_DTFormat() const { return m_format; }

private:
    /// What a copy takes over.
    struct Answer {
        EQueryResult type = EQueryResult::kEmpty;
        uint32_t typeBits = 0;
        uint32_t flags = 0;
        smart_ptr<I_Cursor> cursor;
        bool boolean = false;
        uint32_t number = 0;
        String text;
        uint32_t lastRecID = 0;
        String explanation;
    };

    void Mark(EQueryResult type);

    Answer m_answer;
    uint16_t m_options;
    Messages m_warnings;
    Messages m_tunes;
    Messages m_outputs;
    DTFormat m_format;
};

} // namespace xeb::wsql
