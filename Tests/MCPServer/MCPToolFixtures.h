#pragma once

#include "DevProfiles/DevProfilesProviding.h"
#include "IndexStore/InMemoryIndexStore.h"
#include "MCPServer/KelvaneMCPToolService.h"
#include "Platform/ExternalVolumes.h"
#include "Platform/MountTable.h"
#include "QueryEngine/DefaultQueryEngine.h"
#include "ReportsEngine/DuplicateReportFixtures.h"
#include "ReportsEngine/SnapshotStoreType.h"

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvane::testing {

/// The home folder every tool fixture is given; its paths exist nowhere on disk.
inline constexpr std::string_view fixtureHome = "/Users/u1";

/// "00000000-0000-4000-8000-0000000000NN" with `number` in the last byte.
inline UUID toolUUID(int number) {
    UUID::Bytes bytes{};
    bytes[6] = 0x40;
    bytes[8] = 0x80;
    bytes[15] = static_cast<std::uint8_t>(number);
    return UUID(bytes);
}

inline std::string lowerText(const UUID& id) {
    std::string text = id.uuidString();
    for (char& character : text)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return text;
}

inline FileNode node(std::string path, std::int64_t bytes, FileNodeKind kind = FileNodeKind::file) {
    FileNode result;
    result.id = UUID::random();
    result.name = path.substr(path.rfind('/') + 1);
    result.path = std::move(path);
    result.sizeInBytes = bytes;
    result.kind = kind;
    return result;
}

inline ScanSession indexSession(const UUID& id, std::string rootPath, double startedAt,
                                double finishedAt) {
    ScanSession session;
    session.id = id;
    session.rootPath = std::move(rootPath);
    session.startedAt = Date(startedAt);
    session.finishedAt = Date(finishedAt);
    return session;
}

inline SnapshotSession snapshot(const UUID& id, std::string rootPath, double capturedAt,
                                std::int64_t discoveredBytes = 0) {
    SnapshotSession result;
    result.id = id;
    result.rootPath = std::move(rootPath);
    result.label = "label " + std::to_string(id.bytes()[15]);
    result.capturedAt = Date(capturedAt);
    result.discoveredBytes = discoveredBytes;
    return result;
}

/// Snapshots and their entries exactly as a test puts them in; only reads are expected.
class FixtureSnapshotStore final : public SnapshotStoreType {
public:
    std::vector<SnapshotSession> snapshots;
    std::map<UUID, std::vector<SnapshotFootprintEntry>> entriesByID;

    void save(const SnapshotSession&, const std::vector<SnapshotFootprintEntry>&) override {
        unexpected();
    }
    void saveCopyingEntriesFile(const SnapshotSession&, const std::string&) override {
        unexpected();
    }
    std::vector<SnapshotSession> listSnapshots() override { return snapshots; }
    FootprintEntries entries(const UUID& snapshotID) override {
        const auto found = entriesByID.find(snapshotID);
        return std::make_shared<const std::vector<SnapshotFootprintEntry>>(
            found == entriesByID.end() ? std::vector<SnapshotFootprintEntry>{} : found->second);
    }
    void deleteSnapshot(const UUID&) override { unexpected(); }

private:
    [[noreturn]] static void unexpected() {
        throw std::logic_error("the MCP tools only read snapshots");
    }
};

/// A catalogue of the test's choosing; a refresh finishes at once with the given detections
/// and records the home it was asked about.
class FixtureDevProfiles final : public DevProfilesProviding {
public:
    std::vector<DevProfile> catalogue;
    std::vector<DevProfileDetection> detections;

    std::vector<DevProfile> profiles() const override { return catalogue; }
    DevProfileRefreshStream
    refreshEvents(const std::optional<std::string>& homeDirectory) const override {
        {
            std::lock_guard lock(mutex_);
            askedHomes_.push_back(homeDirectory);
        }
        auto [producer, consumer] = AsyncChannel<DevProfileRefreshEvent>::make();
        producer.send({DevProfileRefreshEvent::Finished{detections}});
        producer.finish();
        return std::move(consumer);
    }
    std::vector<std::optional<std::string>> askedHomes() const {
        std::lock_guard lock(mutex_);
        return askedHomes_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::vector<std::optional<std::string>> askedHomes_;
};

inline DevProfile devProfile(DevProfileID id, std::string title, std::vector<std::string> paths,
                             RiskLevel risk = RiskLevel::safe,
                             std::optional<std::string> guidance = std::nullopt) {
    DevProfile profile;
    profile.id = id;
    profile.title = std::move(title);
    profile.paths = std::move(paths);
    profile.risk = risk;
    profile.guidance = std::move(guidance);
    return profile;
}

/// A tool service over in-memory stores, home fixtureHome, with the stores kept for the test
/// to fill.
struct ToolServiceFixture {
    std::shared_ptr<InMemoryIndexStore> indexStore =
        std::make_shared<InMemoryIndexStore>(HomeDirectory(std::string(fixtureHome)));
    std::shared_ptr<DefaultQueryEngine> queryEngine =
        std::make_shared<DefaultQueryEngine>(*indexStore);
    std::shared_ptr<FixtureSnapshotStore> snapshotStore = std::make_shared<FixtureSnapshotStore>();
    std::shared_ptr<FixtureDevProfiles> devProfiles = std::make_shared<FixtureDevProfiles>();
    std::shared_ptr<duplicateindex::DuplicateIndexStoreType> duplicateIndex;

    KelvaneMCPToolService::Dependencies dependencies() const {
        return {indexStore,
                queryEngine,
                snapshotStore,
                devProfiles,
                duplicateIndex,
                DuplicateReportLogger::disabled(),
                std::string(fixtureHome),
                [] { return Date(790'000'000.25); },
                [table = fixtureMounts()](std::string_view path) {
                    return externalVolumeMountPoint(path, table, "u1");
                },
                "u1"};
    }

    /// The system disk at "/", a user's drive under /run/media and one mounted at /mnt/Backup.
    static MountTable fixtureMounts() {
        return MountTable::parse("22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                 "27 22 8:33 / /run/media/u1/Photos rw - ext4 /dev/sdc1 rw\n"
                                 "29 22 8:65 / /mnt/Backup rw - xfs /dev/sde1 rw\n");
    }

    /// A fresh service, so a test may set the duplicate index before asking.
    std::unique_ptr<KelvaneMCPToolService> service() const {
        return std::make_unique<KelvaneMCPToolService>(dependencies());
    }

    void save(const ScanSession& session, std::vector<FileNode> nodes = {}) {
        indexStore->save(session, makeNodeList(std::move(nodes)));
    }
};

inline MCPToolContext toolContext(MCPPathPolicy policy = MCPPathPolicy::generalized) {
    return {policy, "1.0.0", "0.1.0", "9.9", "kelvane", {"read_only", "scan_sessions"}};
}

/// `json` in the encoder's own form (keys sorted, "/" escaped), for comparing whole results.
inline std::string canonical(std::string_view json) {
    return JSONValue::parse(json).encoded();
}

/// The result's member `key`; fails the test (by throwing) when it is absent.
inline const JSONValue& at(const JSONValue& value, std::string_view key) {
    const JSONValue* member = value.member(key);
    if (!member)
        throw std::out_of_range("no member " + std::string(key) + " in " + value.encoded());
    return *member;
}

inline const JSONValue::Array& items(const JSONValue& result) {
    return *at(result, "items").arrayValue();
}

/// The "key" of every item of the result, in order.
inline std::vector<std::string> itemKeys(const JSONValue& result, std::string_view key = "key") {
    std::vector<std::string> keys;
    for (const JSONValue& item : items(result))
        keys.push_back(*at(item, key).stringValue());
    return keys;
}

} // namespace kelvane::testing
