// Small records, maps, a stand-in view and a scripted task protocol for the finder's tests.
#pragma once

#include "finder/DuplicateSearch.h"
#include "finder/FinderView.h"
#include "finder/MatchKey.h"
#include "library/TrackMap.h"
#include "library/TrackRecord.h"
#include "progress/TaskProtocol.h"
#include "progress/WindowlessTaskProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sorrel::test {

// Builds the records, maps and criteria that the finder's tests start from, and stands in for what
// surrounds the finder: its view, the task protocol and a plain progress sink. A test turns a
// TrackFields into a record and shares it with a map, so marks set by a search can be read from
// either side. The scripted protocol is installed while it lives; it notes each report, calls the
// test's hook and then passes the call on to a windowless protocol. Defaults are equal for all
// tracks, and an unset field means the record lacks that key, unlike an empty text.
struct TrackFields {
    std::optional<std::string> title = "Song";
    std::optional<std::string> artist = "Band";
    std::optional<std::string> album = "Album";
    std::optional<std::string> ext = "mp3";
    std::optional<int32_t> playCount = 0;
    std::optional<int64_t> added = 0; // seconds since 2001
    std::optional<int64_t> duration;  // milliseconds
};

// Copies only the fields that hold a value, so a record can lack a title or an extension
// altogether. The pid is always set, because tests name their records by it.
inline TrackRecordPtr makeTrack(const std::string& pid, const TrackFields& fields = {})
{
    auto record = std::make_shared<TrackRecord>();
    record->setText(TrackKey::pid, pid);
    if (fields.title)
        record->setText(TrackKey::title, *fields.title);
    if (fields.artist)
        record->setText(TrackKey::artist, *fields.artist);
    if (fields.album)
        record->setText(TrackKey::album, *fields.album);
    if (fields.ext)
        record->setText(TrackKey::ext, *fields.ext);
    if (fields.playCount)
        record->setInt32(TrackKey::playCount, *fields.playCount);
    if (fields.added)
        record->setDate(TrackKey::added, TrackDate{*fields.added});
    if (fields.duration)
        record->setInt64(TrackKey::duration, *fields.duration);
    return record;
}

// Everything but the title keeps its default, so under title-only criteria the title alone decides
// which records match.
inline TrackRecordPtr titled(const std::string& pid, const std::string& title)
{
    TrackFields fields;
    fields.title = title;
    return makeTrack(pid, fields);
}

// The records go in by shared pointer and in the order given, which becomes the load order that
// listings and ties refer to.
inline std::shared_ptr<TrackMap> mapOf(const std::vector<TrackRecordPtr>& records)
{
    auto map = std::make_shared<TrackMap>();
    for (const TrackRecordPtr& record : records)
        map->insert(record);
    return map;
}

// Only these three switches are set; the others, such as useSound, keep the defaults of
// MatchCriteria.
inline MatchCriteria criteria(bool artist, bool album, bool extension)
{
    MatchCriteria result;
    result.useArtist = artist;
    result.useAlbum = album;
    result.useExtension = extension;
    return result;
}

// Stands in for the main window's status line and table.
class StandInView final : public FinderView {
public:
    void setStatus(const std::string& text) override { statuses.push_back(text); }
    void reloadTable() override { ++reloads; }

    // The placeholder keeps a status that was never written apart from one that was written as
    // empty text, which several tests expect.
    std::string status() const
    {
        return statuses.empty() ? std::string("<unset>") : statuses.back();
    }

    std::vector<std::string> statuses;
    int reloads = 0;
};

// The windowless protocol with hooks into the worker's reports, so that a test can cancel (or
// do anything else) at a chosen point. Records every message and report.
class ScriptedProtocol final : public TaskProtocol {
public:
    struct Report {
        std::string message; // the message in force
        int32_t current;
        int32_t total;
    };

    // The address of this object is what gets installed, hence no copying. The destructor installs
    // null whatever was there before, so keep only one such protocol alive at a time.
    ScriptedProtocol() { TaskProtocol::install(this); }
    ~ScriptedProtocol() override { TaskProtocol::install(nullptr); }
    ScriptedProtocol(const ScriptedProtocol&) = delete;
    ScriptedProtocol& operator=(const ScriptedProtocol&) = delete;

    // Run on the worker before the report is passed on.
    std::function<void(const std::string& message)> onStartTask;
    // The hooks are not guarded by reportsLock, so set or clear them only while no worker is
    // running.
    std::function<void(const Report& report)> onProgress;

    void show() override { inner.show(); }
    void waitForRunning() override { inner.waitForRunning(); }
    void close() override
    {
        ++closes;
        inner.close();
    }
    bool isCanceled() const override { return inner.isCanceled(); }
    void setCanceled(bool canceled) override { inner.setCanceled(canceled); }
    void performOnMainThreadAndWait(const std::function<void()>& function) override
    {
        inner.performOnMainThreadAndWait(function);
    }

    // The inner block releases the lock before the hook runs. A hook that calls messages() or
    // reports() takes the same non-recursive mutex and would deadlock if it were still held.
    void startTask(const std::string& message, bool indeterminate) override
    {
        {
            std::lock_guard<std::mutex> lock(reportsLock);
            messagesSeen.push_back(message);
        }
        if (onStartTask)
            onStartTask(message);
        inner.startTask(message, indeterminate);
    }

    // The report is tied to the latest message started, or to an empty one if none was. The local
    // copy lets the hook run without the lock, and a cancel set there is in force before the
    // worker gets control back.
    void updateProgress(int32_t current, int32_t total) override
    {
        Report report;
        {
            std::lock_guard<std::mutex> lock(reportsLock);
            report =
                Report{messagesSeen.empty() ? std::string() : messagesSeen.back(), current, total};
            reportsSeen.push_back(report);
        }
        if (onProgress)
            onProgress(report);
        inner.updateProgress(current, total);
    }

    // Returns a snapshot taken under the lock, so a test can read it while the worker goes on. Two
    // calls give two separate vectors, whose iterators must not be mixed.
    std::vector<std::string> messages() const
    {
        std::lock_guard<std::mutex> lock(reportsLock);
        return messagesSeen;
    }
    std::vector<Report> reports() const
    {
        std::lock_guard<std::mutex> lock(reportsLock);
        return reportsSeen;
    }
    bool sawMessage(const std::string& message) const
    {
        const auto seen = messages();
        return std::find(seen.begin(), seen.end(), message) != seen.end();
    }

    int closes = 0; // main thread

private:
    WindowlessTaskProtocol inner;
    mutable std::mutex reportsLock;
    std::vector<std::string> messagesSeen;
    std::vector<Report> reportsSeen;
};

// A plain sink that cancels once a report matches.
class CancelingSink final : public ProgressSink {
public:
    explicit CancelingSink(
        std::function<bool(const std::string& message, int32_t current, int32_t total)> when)
        : cancelWhen(std::move(when))
    {
    }

    void startTask(const std::string& message, bool) override
    {
        currentMessage = message;
        messages.push_back(message);
    }
    // The flag is never taken back: once a report matches, the sink stays canceled for the rest of
    // its life, so each run needs a new one.
    void updateProgress(int32_t current, int32_t total) override
    {
        if (cancelWhen(currentMessage, current, total))
            canceled = true;
    }
    bool isCanceled() const override { return canceled; }

    std::vector<std::string> messages;

private:
    std::function<bool(const std::string&, int32_t, int32_t)> cancelWhen;
    std::string currentMessage;
    bool canceled = false;
};

// Runs both stages over the map, the marking over the listed identifiers in their order or
// reversed, and answers each record's mark in map order. The marking reaches records by their
// place in the listing when the identifiers follow it and by look-up otherwise.
inline std::vector<std::optional<bool>> searchAndMark(const TrackMap& map,
                                                      const MatchCriteria& criteria, bool reversed)
{
    // The groups filled by the search stage are the ones the marking reads, so both stages must be
    // given the same object.
    DuplicateGroups groups(criteria);
    std::vector<std::string> duplicates;
    SilentProgress progress;
    // EXPECT is used because the fatal ASSERT macros work only in functions that return void.
    EXPECT_TRUE(searchStage(map.records(), groups, duplicates, progress));
    if (reversed)
        std::reverse(duplicates.begin(), duplicates.end());
    KeptSongs kept;
    EXPECT_TRUE(markingStage(duplicates, map, groups, {}, kept, progress));
    std::vector<std::optional<bool>> marks;
    // Reading in map order makes the answers comparable whichever way the identifiers ran. No
    // value means the record was not marked, false a keeper and true a copy to delete.
    for (const TrackRecordPtr& record : map)
        marks.push_back(record->boolean(TrackKey::checked));
    return marks;
}

// Keepers carry a mark of false and are not counted, so three copies of one title add 2.
inline size_t countChecked(const TrackMap& map)
{
    size_t count = 0;
    for (const TrackRecordPtr& record : map)
        count += record->isChecked() ? 1 : 0;
    return count;
}

} // namespace sorrel::test
