/*
 * Checks how the list models behave under a real QML Repeater. Each test fills a model, builds a
 * small QML scene around it, and reads the delegates' text back through the Repeater's own
 * `itemAt`. The engine is declared first in each test and the scene last, so the scene is
 * destroyed before the model and engine it uses.
 */
#include "Kelvane/Core/FileNodeListModel.h"
#include "Kelvane/Core/TextListModel.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

namespace kelvane {
namespace {

// A repeater over `rows`, each delegate showing what `delegateText` reads from its row.
std::unique_ptr<QObject> makeRepeater(QQmlEngine& engine, QObject* rows,
                                      const QByteArray& delegateText) {
    QQmlComponent component(&engine);
    // `delegateText` is pasted in as a QML expression, so it is evaluated per row and follows
    // changes of the roles it reads.
    component.setData("import QtQuick\n"
                      "Item {\n"
                      "    required property var rows\n"
                      "    Repeater {\n"
                      "        objectName: 'repeater'\n"
                      "        model: rows\n"
                      "        delegate: Text { required property var model; text: " +
                          delegateText +
                          " }\n"
                          "    }\n"
                          "}\n",
                      QUrl());
    // `rows` is a required property, so it has to be given at creation; setting it afterwards
    // would be too late and creation would fail.
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{"rows", QVariant::fromValue(rows)}}));
    EXPECT_NE(root, nullptr) << component.errorString().toStdString();
    return root;
}

QQuickItem* delegateAt(QObject& root, int row) {
    QQuickItem* item = nullptr;
    QMetaObject::invokeMethod(root.findChild<QObject*>("repeater"), "itemAt",
                              Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, row));
    return item;
}

QString textAt(QObject& root, int row) {
    QQuickItem* item = delegateAt(root, row);
    return item ? item->property("text").toString() : QString();
}

TEST(RecordListModelView, AnUpdateKeepsTheDelegatesOfTheRowsThatStay) {
    QQmlEngine engine;
    TextListModel texts;
    texts.setTexts({"a", "b"});
    const auto root = makeRepeater(engine, &texts, "model.text");
    ASSERT_NE(root, nullptr);
    QQuickItem* second = delegateAt(*root, 1);

    texts.setTexts({"z", "b", "c"});
    EXPECT_EQ(textAt(*root, 0), "z");
    // The same pointer shows that the delegate of "b" survived, while "a" gave way to "z" and "c"
    // was added after it.
    EXPECT_EQ(delegateAt(*root, 1), second);
    EXPECT_EQ(textAt(*root, 1), "b");
    EXPECT_EQ(textAt(*root, 2), "c");
    EXPECT_EQ(root->findChild<QObject*>("repeater")->property("count"), 3);
}

TEST(RecordListModelView, QmlReadsTheRolesByTheirFieldNames) {
    QQmlEngine engine;
    FileNodeListModel nodes;
    const FileNode node{UUID::random(), std::nullopt,       "/a/b.iso",   "b.iso",
                        5'000'000'000,  FileNodeKind::file, std::nullopt, {true, false}};
    nodes.setNodes({node});
    // Adding 1 tells a number from a string: a string role would give "50000000001" instead of
    // 5000000001. The size is also beyond 32 bits, so a narrowed role would show up.
    const auto root = makeRepeater(
        engine, &nodes,
        "[model.id, model.name, model.sizeInBytes + 1, model.kind, model.parentID === undefined]"
        ".join(' ')");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(textAt(*root, 0).toStdString(), node.id.uuidString() + " b.iso 5000000001 file true");
}

} // namespace
} // namespace kelvane
