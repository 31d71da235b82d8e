#include <gtest/gtest.h>

#include "platform/window_place.h"

namespace kelton {
namespace {

TEST(PlaceOnScreen, GrowsWithTheScreenNeverBelowTheDesign)
{
    const Qt::Orientations both = Qt::Horizontal | Qt::Vertical;
    struct Case {
        QSize design;
        QRect available;
        Qt::Orientations grow;
        QRect expected;
    };
    const Case cases[] = {
        {{1024, 720}, {0, 0, 1920, 1040}, both, {96, 52, 1728, 936}},
        {{1024, 720}, {0, 0, 1280, 800}, both, {64, 40, 1152, 720}}, // the design is taller than nine tenths
        {{1024, 720}, {0, 0, 800, 600}, both, {0, 0, 800, 600}},     // a small screen shows it whole
        {{1024, 720}, {0, 0, 1024, 660}, {}, {0, 0, 1024, 660}},
        {{1024, 720}, {1920, 30, 2560, 1410}, both, {2048, 100, 2304, 1269}}, // a second screen below a panel
        {{840, 700}, {0, 0, 1920, 1080}, Qt::Vertical, {540, 54, 840, 972}},
        {{840, 700}, {0, 0, 1280, 800}, {}, {220, 50, 840, 700}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceOnScreen(c.design, c.available, c.grow), c.expected) << c.available.width();
}

TEST(PlaceMainWindow, KeepsTheFrameOnTheScreenAndMaximisesOnASmallOne)
{
    const QMargins frame(4, 30, 4, 4);
    struct Case {
        QRect available;
        QRect client;
        bool maximised;
    };
    const Case cases[] = {
        // Nine tenths of the room the frame leaves, centred in it.
        {{0, 0, 1600, 1000}, {84, 78, 1432, 869}, false},
        {{0, 0, 1280, 800}, {68, 53, 1144, 720}, false},
        // Too small for 1024 x 720 and its frame: maximised; restored, the
        // window and its title bar still lie on the screen.
        {{0, 0, 1024, 700}, {4, 30, 1016, 666}, true},
        {{0, 0, 1280, 720}, {68, 30, 1144, 686}, true},
        {{1600, 24, 1024, 676}, {1604, 54, 1016, 642}, true},
    };
    for (const Case& c : cases) {
        const MainWindowPlace place = PlaceMainWindow({1024, 720}, c.available, frame);
        EXPECT_EQ(place.Client, c.client) << c.available.width() << "x" << c.available.height();
        EXPECT_EQ(place.Maximised, c.maximised) << c.available.width() << "x" << c.available.height();
        EXPECT_TRUE(c.available.contains(place.Client.marginsAdded(frame)));
    }
}

TEST(KeepInside, MovesAWindowBackIntoTheWorkArea)
{
    struct Case {
        QRect window;
        QPoint expected;
    };
    const QSize area(1000, 600);
    const Case cases[] = {
        {{100, 50, 400, 300}, {100, 50}},   // inside: stays
        {{800, 50, 400, 300}, {600, 50}},   // past the right edge: moved left
        {{100, 450, 400, 300}, {100, 300}}, // past the bottom: moved up
        {{700, 400, 1200, 800}, {0, 0}},    // larger than the area: its top left
        {{-20, -5, 400, 300}, {0, 0}},      // before the top left: moved in
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepInside(c.window, area), c.expected) << c.window.x() << "," << c.window.y();
}

TEST(FitInside, ShrinksOnlyWhatTheAreaCannotHold)
{
    struct Case {
        QRect window;
        QRect expected;
    };
    const QSize area(1000, 600);
    const Case cases[] = {
        {{100, 50, 400, 300}, {100, 50, 400, 300}},   // inside: as it was
        {{700, 400, 400, 300}, {600, 300, 400, 300}}, // past the corner: moved, not shrunk
        {{300, 100, 1200, 300}, {0, 100, 1000, 300}}, // wider than the area: as wide as it
        {{50, 200, 800, 900}, {50, 0, 800, 600}},     // taller: as tall
        {{-40, -40, 1400, 900}, {0, 0, 1000, 600}},   // larger both ways: the whole area
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitInside(c.window, area), c.expected) << c.window.x() << "," << c.window.y();
}

TEST(FitKeepingOwnPlace, TheRoomComesBackAsTheAreaGrows)
{
    const QRect own(300, 40, 700, 500);
    // Narrowed by a panel: shrunk and moved, its own place kept.
    const SqueezedPlace narrow = FitKeepingOwnPlace(own, {}, {450, 600});
    EXPECT_EQ(narrow.Given, QRect(0, 40, 450, 500));
    EXPECT_EQ(narrow.Own, own);
    // Narrower still, then wider but not wide enough: from its own place.
    const SqueezedPlace narrower = FitKeepingOwnPlace(narrow.Given, narrow, {250, 600});
    EXPECT_EQ(narrower.Given, QRect(0, 40, 250, 500));
    const SqueezedPlace wider = FitKeepingOwnPlace(narrower.Given, narrower, {800, 600});
    EXPECT_EQ(wider.Given, QRect(100, 40, 700, 500));
    EXPECT_EQ(wider.Own, own);
    // The panel closed: its own place again, nothing more to remember.
    const SqueezedPlace back = FitKeepingOwnPlace(wider.Given, wider, {1000, 600});
    EXPECT_EQ(back.Given, own);
    EXPECT_TRUE(back.Own.isNull());
    EXPECT_EQ(FitKeepingOwnPlace(back.Given, back, {1200, 700}).Given, own);

    // Placed anew while squeezed (dragged, sized, tiled): that place is
    // its own from then on.
    const QRect dragged(10, 10, 300, 200);
    const SqueezedPlace moved = FitKeepingOwnPlace(dragged, narrow, {1000, 600});
    EXPECT_EQ(moved.Given, dragged);
    EXPECT_TRUE(moved.Own.isNull());
}

TEST(CascadePlaces, KeepTheSizesAndShowEveryTitle)
{
    // Sizes kept, each a step further; shortened at the edge.
    EXPECT_EQ(CascadePlaces({{800, 400}, {300, 200}, {900, 580}}, {1000, 600}, 25),
              (std::vector<QRect>{{0, 0, 800, 400}, {25, 25, 300, 200}, {50, 50, 900, 550}}));
    // A window larger than the area is the area's size.
    EXPECT_EQ(CascadePlaces({{1400, 900}}, {1000, 600}, 25), (std::vector<QRect>{{0, 0, 1000, 600}}));
    // Past half the area the cascade starts again at the top left.
    const std::vector<QRect> many = CascadePlaces(std::vector<QSize>(9, QSize(300, 200)), {400, 300}, 40);
    ASSERT_EQ(many.size(), 9U);
    EXPECT_EQ(many[3], QRect(120, 120, 280, 180));
    EXPECT_EQ(many[4], QRect(0, 0, 300, 200));
    for (const QRect& place : many)
        EXPECT_TRUE(QRect(0, 0, 400, 300).contains(place)) << place.x();
    EXPECT_TRUE(CascadePlaces({}, {400, 300}, 40).empty());
}

TEST(TilePlaces, ShareTheAreaInRowsOrColumns)
{
    // 100 in three: the rounding spread, no gap and nothing past the edge.
    EXPECT_EQ(TilePlaces(3, {100, 50}, true),
              (std::vector<QRect>{{0, 0, 100, 16}, {0, 16, 100, 17}, {0, 33, 100, 17}}));
    EXPECT_EQ(TilePlaces(3, {100, 50}, false),
              (std::vector<QRect>{{0, 0, 33, 50}, {33, 0, 33, 50}, {66, 0, 34, 50}}));
    EXPECT_EQ(TilePlaces(1, {100, 50}, true), (std::vector<QRect>{{0, 0, 100, 50}}));
    EXPECT_TRUE(TilePlaces(0, {100, 50}, false).empty());
}

TEST(TilePlaces, NoWindowSmallerThanTheLeastThatShowsItsWork)
{
    const QSize least(300, 150);
    // Rows high enough: the plain tile.
    EXPECT_EQ(TilePlaces(3, {1000, 600}, true, least), TilePlaces(3, {1000, 600}, true));
    EXPECT_EQ(TilePlaces(3, {1000, 600}, false, least), TilePlaces(3, {1000, 600}, false));
    // Nine in rows of 66: three columns of three, side by side; in columns
    // of 111: three rows of three, one above the other.
    const std::vector<QRect> rows = TilePlaces(9, {1000, 600}, true, least);
    ASSERT_EQ(rows.size(), 9U);
    EXPECT_EQ(rows[0], QRect(0, 0, 333, 200));
    EXPECT_EQ(rows[3], QRect(333, 0, 333, 200));
    EXPECT_EQ(rows[8], QRect(666, 400, 334, 200));
    const std::vector<QRect> cols = TilePlaces(9, {1000, 600}, false, least);
    ASSERT_EQ(cols.size(), 9U);
    EXPECT_EQ(cols[0], QRect(0, 0, 333, 200));
    EXPECT_EQ(cols[4], QRect(333, 200, 333, 200));
    // Ten in three columns of four rows: the windows spread, every place at
    // least the least size. Thirteen cannot have 300 x 150 each in
    // 1000 x 600, nor one in an area narrower or lower than that: they are
    // placed all the same, as small as the area makes them. Either way all
    // of the area is covered once.
    const struct {
        int count;
        QSize area;
        bool roomy; // every window at least the least size
    } cases[] = {
        {10, {1000, 600}, true}, {13, {1000, 600}, false}, {30, {1000, 600}, false},
        {1, {200, 600}, false},  {4, {200, 100}, false},
    };
    for (const auto& c : cases) {
        for (const bool bRows : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.count << " in " << c.area.width() << "x" << c.area.height()
                                            << (bRows ? " rows" : " columns"));
            const std::vector<QRect> places = TilePlaces(c.count, c.area, bRows, least);
            ASSERT_EQ(places.size(), static_cast<size_t>(c.count));
            int covered = 0;
            for (size_t i = 0; i < places.size(); ++i) {
                EXPECT_TRUE(QRect(QPoint(0, 0), c.area).contains(places[i])) << i;
                EXPECT_FALSE(places[i].isEmpty()) << i;
                if (c.roomy) {
                    EXPECT_GE(places[i].width(), least.width()) << i;
                    EXPECT_GE(places[i].height(), least.height()) << i;
                }
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(places[i].intersects(places[j])) << i << " " << j;
                covered += places[i].width() * places[i].height();
            }
            EXPECT_EQ(covered, c.area.width() * c.area.height());
        }
    }
    // Thirteen: four rows of as many as the least height allows, in four
    // columns of 250.
    EXPECT_EQ(TilePlaces(13, {1000, 600}, true, least)[0], QRect(0, 0, 250, 200));
}

TEST(IconPlaces, RowsAlongTheBottomWrappingUpwards)
{
    // Two fit in the first row; the third starts a row above it, as high as
    // the first row's tallest.
    EXPECT_EQ(IconPlaces({{40, 20}, {50, 30}, {40, 20}, {70, 10}}, {100, 200}),
              (std::vector<QPoint>{{0, 180}, {40, 170}, {0, 150}, {0, 140}}));
    // A window wider than the area still takes the row's first place.
    EXPECT_EQ(IconPlaces({{150, 20}, {10, 10}}, {100, 200}), (std::vector<QPoint>{{0, 180}, {0, 170}}));
    EXPECT_TRUE(IconPlaces({}, {100, 200}).empty());
}

} // namespace
} // namespace kelton
