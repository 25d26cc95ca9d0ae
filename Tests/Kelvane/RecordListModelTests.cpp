/*
 * Checks that a list model given a whole new list reports small row edits to its views, and that
 * its roles expose the fields of a record. In the tests of single updates a model is filled, a
 * ChangeLog is attached, another list is set, and the logged texts are compared with the expected
 * edits. The log is attached after the first fill, or that fill would be recorded too. Taking the
 * log empties it, so one log can serve many rounds.
 */
#include "Kelvane/Core/FileNodeListModel.h"
#include "Kelvane/Core/TextListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <random>

namespace kelvane {
namespace {

std::vector<QString> texts(std::initializer_list<const char*> items) {
    std::vector<QString> result;
    for (const char* item : items)
        result.emplace_back(QString::fromLatin1(item));
    return result;
}

// The model's change signals in order, as "insert 1-2", "remove 0-0", "move 3 to 1",
// "change 2", "reset".
class ChangeLog {
public:
    explicit ChangeLog(QAbstractItemModel& model) {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context_,
                         [this](const QModelIndex&, int first, int last) {
                             add(QStringLiteral("insert %1-%2").arg(first).arg(last));
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context_,
                         [this](const QModelIndex&, int first, int last) {
                             add(QStringLiteral("remove %1-%2").arg(first).arg(last));
                         });
        // Qt gives the destination as the row before which the moved rows go, counted before the
        // move. A move up to the front reads "move 2 to 0"; a row moved down would show a number
        // one above the row it ends on.
        QObject::connect(
            &model, &QAbstractItemModel::rowsMoved, &context_,
            [this](const QModelIndex&, int first, int, const QModelIndex&, int destination) {
                add(QStringLiteral("move %1 to %2").arg(first).arg(destination));
            });
        // Only the top row of the changed range is written down, so a signal for rows 1 to 3 would
        // read "change 1" as well.
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context_,
                         [this](const QModelIndex& topLeft) {
                             add(QStringLiteral("change %1").arg(topLeft.row()));
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &context_,
                         [this] { add(QStringLiteral("reset")); });
    }

    // Hands over the entries and leaves an empty list behind, so the next call returns just what
    // came in between.
    QStringList take() { return std::exchange(entries_, {}); }

private:
    void add(const QString& entry) { entries_.append(entry); }

    // The receiver of the connections. When the log is destroyed this object goes with it and Qt
    // drops the connections, so a model that outlives its log does not call into it.
    QObject context_;
    QStringList entries_;
};

TEST(RecordListModel, AnUpdateIsTheSmallestEditsNeverAReset) {
    struct Case {
        std::vector<QString> before;
        std::vector<QString> after;
        QStringList changes;
    };
    // Rows are numbered as they stand when the signal is sent. For a, b to x, a, y, b the insert
    // of x at 0 pushes a to row 1, so y then goes in at 2. Neighbouring rows are expected as one
    // range, and an equal list as no signal at all.
    const std::vector<Case> cases{
        {texts({"a", "b"}), texts({"a", "b", "c", "d"}), {"insert 2-3"}},
        {texts({"a", "b", "c", "d"}), texts({"a", "d"}), {"remove 1-2"}},
        {texts({"a", "b", "c"}), texts({"c", "a", "b"}), {"move 2 to 0"}},
        {texts({"a", "b"}), texts({"x", "a", "y", "b"}), {"insert 0-0", "insert 2-2"}},
        {texts({"a", "b"}), texts({"a", "b"}), {}},
        {texts({"a", "b"}), {}, {"remove 0-1"}},
    };
    for (const Case& example : cases) {
        TextListModel model;
        model.setTexts(example.before);
        ChangeLog log(model);
        model.setTexts(example.after);
        EXPECT_EQ(log.take(), example.changes) << example.changes.join(", ").toStdString();
        EXPECT_EQ(model.texts(), example.after);
    }
}

TEST(RecordListModel, ARecordThatChangedInPlaceKeepsItsRow) {
    FileNode node{UUID::random(),     std::nullopt, "/a/big.iso", "big.iso", 100,
                  FileNodeKind::file, std::nullopt, {true, false}};
    FileNode other = node;
    // The two records differ in nothing but the id, so the id alone can tell which row the changed
    // record belongs to.
    other.id = UUID::random();
    FileNodeListModel model;
    model.setNodes({other, node});
    ChangeLog log(model);
    // The id stays and the size goes from 100 to 200, so one change of row 1 is expected, not a
    // remove and an insert.
    node.sizeInBytes = 200;
    model.setNodes({other, node});
    EXPECT_EQ(log.take(), QStringList{"change 1"});
    EXPECT_EQ(model.data(model.index(1), static_cast<int>(FileNodeListModel::Role::sizeInBytes)),
              QVariant(qint64(200)));
}

// Lists drawn from a few texts, duplicates included, replace one another; the model stays
// consistent for its tester and always ends as the list it was given.
TEST(RecordListModel, AnyListReplacesAnyOther) {
    TextListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ChangeLog log(model);
    // A fixed seed, so a failing round comes back on each run.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        // Zero to seven texts from five letters: empty lists occur, and six or more texts must
        // hold a duplicate.
        std::vector<QString> next(random() % 8);
        for (QString& text : next)
            text = QString(QChar('a' + static_cast<int>(random() % 5)));
        model.setTexts(next);
        ASSERT_EQ(model.texts(), next);
        ASSERT_FALSE(log.take().contains("reset"));
    }
}

TEST(RecordListModel, RolesAreTheRecordsFieldsByName) {
    FileNodeListModel model;
    // The size does not fit in 32 bits, so a role that narrowed it would lose its value.
    const FileNode node{UUID::random(),    std::nullopt,  "/a/Überweisung.pdf",
                        "Überweisung.pdf", 5'000'000'000, FileNodeKind::directory,
                        Date(0),           {true, true}};
    model.setNodes({node});
    QStringList names;
    for (const QByteArray& name : model.roleNames())
        names.append(QString::fromLatin1(name));
    // The role names come out of a hash in no set order, so they are sorted before the comparison.
    names.sort();
    EXPECT_EQ(names, QStringList({"id", "isAccessible", "isPackage", "kind", "modifiedAt", "name",
                                  "parentID", "path", "sizeInBytes"}));

    const auto value = [&](FileNodeListModel::Role role) {
        return model.data(model.index(0), static_cast<int>(role));
    };
    using Role = FileNodeListModel::Role;
    EXPECT_EQ(value(Role::id).toString().toStdString(), node.id.uuidString());
    EXPECT_FALSE(value(Role::parentID).isValid());
    EXPECT_EQ(value(Role::name).toString(), QStringLiteral("Überweisung.pdf"));
    EXPECT_EQ(value(Role::sizeInBytes).metaType(), QMetaType::fromType<qint64>());
    EXPECT_EQ(value(Role::kind).toString(), QStringLiteral("directory"));
    // Date counts from the start of 2001 in UTC, so Date(0) has to read as that midnight.
    EXPECT_EQ(value(Role::modifiedAt).toDateTime(),
              QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(value(Role::isPackage), QVariant(true));
    // Row 1 is past the single record, and the answer is an invalid value.
    EXPECT_FALSE(model.data(model.index(1), static_cast<int>(Role::name)).isValid());
}

} // namespace
} // namespace kelvane
