#pragma once

#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"

#include <condition_variable>
#include <mutex>
#include <optional>

namespace bench {

/// One document at a time from a reader to its consumer: the reader waits while the last one that it gave is not taken,
/// so that a pair holds at most three at once, the one read, the one given and the one dropped.
class HandOff {
public:
    /// Reads `text` and gives what it holds; false for a text that is no JSON, for which the consumer is given an empty
    /// document all the same, so that it takes as many as it was promised.
    bool readAndGive(zelk::String const& text)
    {
        auto const read = zelk::JsonDocument::fromString(text);
        give(read.is_error() ? zelk::JsonDocument(zelk::JsonArray()) : read.unwrap());
        return !read.is_error();
    }

    void give(zelk::JsonDocument const& document)
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return !m_document; });
        m_document.emplace(document);
        m_changed.notify_all();
    }

    zelk::JsonDocument take()
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_document.has_value(); });
        zelk::JsonDocument taken = *m_document;
        m_document.reset();
        m_changed.notify_all();
        return taken;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::optional<zelk::JsonDocument> m_document;
};

/// One thread's side of a pair, of which a benchmark's threads make one for each two of them: the first thread of each
/// pair reads the documents, and the second drops them.
class PairSide {
public:
    PairSide(HandOff* pairs, int thread) : m_pair(pairs[thread / 2]), m_reader(thread % 2 == 0) {}

    bool reader() const { return m_reader; }

    /// False once a text was no JSON.
    bool read() const { return m_read; }

    /// This side's part in one document: to read `text` and give what it holds, or to take it and drop it.
    void pass(zelk::String const& text)
    {
        if (m_reader)
            m_read = m_pair.readAndGive(text) && m_read;
        else
            m_pair.take();
    }

private:
    HandOff& m_pair;
    bool m_reader;
    bool m_read = true;
};

} // namespace bench
