// Header clicks on a file manager's list as the user makes them, over a folder and three files
// whose orders by name, by date and by time all differ.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <initializer_list>

namespace vdk::test {

// The folder "sub" and the files a, b and c with the extension `ext` in `folder`. By date b, a,
// c (the two-digit date texts "03/05/24", "12/20/23" and "01/10/25" sort otherwise); by time c,
// a, b.
inline void WriteSortingFixture(const QString& folder, const QString& ext) {
  ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
  const std::pair<const char*, QDateTime> files[] = {
      {"a", QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0))},
      {"b", QDateTime(QDate(2023, 12, 20), QTime(15, 30, 0))},
      {"c", QDateTime(QDate(2025, 1, 10), QTime(7, 45, 0))}};
  for (const auto& [base, when] : files) {
    QFile f(folder + "/" + base + "." + ext);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
    f.write(base);
    f.flush();  // a write at the close would date the file anew
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  }
}

inline QStringList RowNames(const QTreeWidget* lv) {
  QStringList out;
  for (int i = 0; i < lv->topLevelItemCount(); ++i) out << lv->topLevelItem(i)->text(0);
  return out;
}

// A left click in the middle of the header's section.
inline void ClickHeader(QTreeWidget* lv, int section) {
  QHeaderView* h = lv->header();
  const QPoint at(h->sectionViewportPosition(section) + h->sectionSize(section) / 2,
                  h->height() / 2);
  QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Clicks on Name, Date and Time, each twice, then Name again: every click reverses the order of
// the click before it, whichever column that was (the first click gives `first`), the folder
// stays apart from the files, and the clicked header shows the order.
inline void ExpectHeaderClicksSort(QTreeWidget* lv, const QString& ext, Qt::SortOrder first) {
  ASSERT_TRUE(lv->isVisible());
  const auto rows = [&](std::initializer_list<const char*> bases) {
    QStringList out;
    for (const char* b : bases) {
      const QString base = QString::fromLatin1(b);
      out << (base == "sub" ? base : base + "." + ext);
    }
    return out;
  };
  struct Order {
    QStringList ascending, descending;
  };
  const Order byName{rows({"sub", "a", "b", "c"}), rows({"c", "b", "a", "sub"})};
  const Order byDate{rows({"sub", "b", "a", "c"}), rows({"c", "a", "b", "sub"})};
  const Order byTime{rows({"sub", "c", "a", "b"}), rows({"b", "a", "c", "sub"})};
  const std::pair<int, const Order*> clicks[] = {{0, &byName}, {0, &byName}, {1, &byDate},
                                                 {1, &byDate}, {2, &byTime}, {2, &byTime},
                                                 {0, &byName}};
  Qt::SortOrder order = first;
  for (const auto& [section, expected] : clicks) {
    SCOPED_TRACE(::testing::Message() << "header " << section << ", order " << order);
    ClickHeader(lv, section);
    EXPECT_EQ(RowNames(lv),
              order == Qt::AscendingOrder ? expected->ascending : expected->descending);
    QHeaderView* h = lv->header();
    EXPECT_TRUE(h->isSortIndicatorShown());
    EXPECT_EQ(h->sortIndicatorSection(), section);
    EXPECT_EQ(h->sortIndicatorOrder(), order);
    order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  }
}

}  // namespace vdk::test
