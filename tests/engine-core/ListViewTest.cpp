/*
 * Exercises a list view over the whole window, filled either with ready-made cells or by a factory
 * that makes cells on demand. Factory tests read made_, the record of indices asked for, to see
 * how many cells were made and which were made again; drawing tests read the visit counts of the
 * cells. Most steps jump or scroll, run a frame so that the list can catch up, and then compare
 * positions. With a margin of 10 the cells repeat every 60 units sideways and every 90 in a
 * vertical list, and the expected numbers follow from that.
 */
#include "EngineTest.h"

#include "engine/events/EventDispatcher.h"
#include "engine/ui/Layer.h"
#include "engine/ui/ListView.h"

#include <algorithm>
#include <set>
#include <vector>

using namespace engine;

namespace {

// A plain cell that counts how often it is drawn.
class CountingCell : public Node {
public:
    // make_shared only constructs the node, so init() has to be called here before the cell is
    // used.
    static std::shared_ptr<CountingCell> make(Size size) {
        auto cell = std::make_shared<CountingCell>();
        cell->init();
        cell->setContentSize(size);
        return cell;
    }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override {
        // Counts the call, then hands on to Node so that the cell is still drawn as usual. A cell
        // the list skips stays at 0.
        ++visits;
        Node::visit(renderer, parentToWorld, parentOpacity);
    }
    int visits = 0;
};

// A 200 x 100 list over the whole window; cells 50 wide and 10 apart.
class ListViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = runNewScene();
        layer_ = Layer::create();
        scene_->addChild(layer_);
        list_ = ListView::create();
        list_->setDirection(ListView::Direction::HORIZONTAL);
        list_->setContentSize(Size(200, 100));
        list_->setItemsMargin(10);
        layer_->addChild(list_);
    }

    // Gives the list `count` cells from a factory that records what it made.
    void useFactory(size_t count) {
        // The list gets the cell size along with the count, so it can know its full length without
        // making the cells. The tag carries the index, which lets a test tell from a node which
        // item it is.
        list_->setItemFactory(count, kCell, [this](size_t index) {
            made_.push_back(index);
            auto cell = CountingCell::make(kCell);
            cell->setTag(static_cast<int>(index));
            return cell;
        });
    }

    static constexpr Size kCell{50, 80};
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<Layer> layer_;
    std::shared_ptr<ListView> list_;
    // One entry for each factory call, in call order; an index that appears twice was made twice.
    std::vector<size_t> made_;
};

} // namespace

TEST_F(ListViewTest, AFactoryListMakesOnlyTheItemsNearTheViewInTheirOrderAndPlaces) {
    useFactory(10000);
    runFrames(1);
    // The view shows 200 units; items are made one view's length to each side.
    EXPECT_LE(made_.size(), 12u);
    EXPECT_EQ(made_.front(), 0u);
    // 10000 steps of 60, less the margin that does not follow the last cell: 599990.
    EXPECT_EQ(list_->getInnerContainerSize().width, 10000 * 60 - 10);

    list_->jumpToItem(5000, Vec2(0, 0.5f), Vec2(0, 0.5f));
    runFrames(1);
    // Near the middle, the view and one length to each side cover 600 units, or about 11 cells.
    // Two such sets, before and after the jump, fit in 24.
    EXPECT_LE(made_.size(), 24u) << "a jump makes the items at its end, not the ones passed";
    Node* item = list_->getItem(5000);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTag(), 5000);
    EXPECT_NEAR(item->getBoundingBoxInWorld().getMinX(), 0, 1e-3) << "the item's left edge at the view's";
    EXPECT_NEAR(list_->getItem(5001)->getBoundingBoxInWorld().getMinX(), 60, 1e-3);

    // Asked for, a far item is made at once, in its own place.
    Node* last = list_->getItem(9999);
    EXPECT_EQ(last->getTag(), 9999);
    EXPECT_NEAR(last->getPositionX(), 9999 * 60, 1e-3);
    // A set drops duplicates, so equal sizes mean that no index was asked for twice.
    EXPECT_EQ(std::set<size_t>(made_.begin(), made_.end()).size(), made_.size()) << "each item is made once";
}

TEST_F(ListViewTest, FactoryItemsFarFromTheViewAreLetGoAndMadeAnewWhenTheyComeBack) {
    useFactory(10000);
    runFrames(1);
    // A weak pointer watches the item without keeping it alive.
    std::weak_ptr<Node> first = list_->getItem(0)->shared_from_this();
    // Each step is 50 * 60 = 3000 units, far more than the view and its sides, so a jump shares no
    // items with the one before.
    for (long index = 0; index < 10000; index += 50) {
        list_->jumpToItem(index, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
        runFrames(1);
    }
    EXPECT_TRUE(first.expired()) << "the first item went with the view";
    EXPECT_LE(list_->getInnerContainer()->getChildrenCount(), 30u) << "a few views' worth, however far it went";
    list_->jumpToItem(0, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    runFrames(1);
    EXPECT_EQ(std::count(made_.begin(), made_.end(), 0u), 2) << "made again when it came back";
    EXPECT_EQ(list_->getItem(0)->getTag(), 0);
    // Centring item 0 would leave 75 empty units before it; the jump stops at the list's start
    // instead, so its left edge is at 0.
    EXPECT_NEAR(list_->getItem(0)->getBoundingBoxInWorld().getMinX(), 0, 1e-3) << "in its own place";
}

TEST_F(ListViewTest, ItemsNearTheViewAreToldWhenTheyComeAndGo) {
    std::set<size_t> near;
    useFactory(1000);
    list_->setNearViewCallback([&](Node* item, size_t index, bool isNear) {
        EXPECT_EQ(item->getTag(), static_cast<int>(index));
        // The set holds the items that are near now. A failed insert or erase shows a notice sent
        // twice or out of turn.
        if (isNear)
            EXPECT_TRUE(near.insert(index).second) << index << " came twice";
        else
            EXPECT_EQ(near.erase(index), 1u) << index << " went without coming";
    });
    runFrames(1);
    // Item 3 covers 180 to 230, so it is the last one that shows in a view of 200.
    EXPECT_TRUE(near.count(0) && near.count(3));
    list_->jumpToItem(500, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    runFrames(1);
    EXPECT_FALSE(near.count(0)) << "the first items went far";
    EXPECT_TRUE(near.count(500));
    EXPECT_LE(near.size(), 12u);
}

TEST_F(ListViewTest, OnlyTheItemsInViewAreDrawn) {
    std::vector<std::shared_ptr<CountingCell>> cells;
    for (int i = 0; i < 100; ++i) {
        cells.push_back(CountingCell::make(kCell));
        list_->pushBackCustomItem(cells.back());
    }
    runFrames(1);
    int drawn = 0;
    for (const auto& cell : cells) drawn += cell->visits > 0;
    EXPECT_GE(drawn, 4); // 200 units show parts of four cells
    EXPECT_LE(drawn, 6);
    EXPECT_GT(cells[0]->visits, 0);
    // Cell 50 starts at 50 * 60 = 3000, well outside the view.
    EXPECT_EQ(cells[50]->visits, 0);
}

TEST_F(ListViewTest, AppendingKeepsTheItemsBeforeInPlaceInAVerticalListToo) {
    list_->setDirection(ListView::Direction::VERTICAL);
    list_->setContentSize(Size(100, 200));
    std::vector<std::shared_ptr<CountingCell>> cells;
    for (int i = 0; i < 3; ++i) {
        cells.push_back(CountingCell::make(kCell));
        list_->pushBackCustomItem(cells.back());
    }
    // Taken before a frame has run, so the cells must have their places as soon as they are added.
    const Rect firstBefore = cells[0]->getBoundingBoxInWorld();
    for (int i = 0; i < 500; ++i) list_->pushBackCustomItem(CountingCell::make(kCell));
    runFrames(1);
    const Rect firstAfter = cells[0]->getBoundingBoxInWorld();
    EXPECT_NEAR(firstAfter.getMaxY(), 200, 1e-3) << "the list starts at the top";
    EXPECT_NEAR(firstAfter.getMinY(), firstBefore.getMinY(), 1e-3);
    EXPECT_NEAR(cells[1]->getBoundingBoxInWorld().getMaxY(), 200 - 90, 1e-3);
    // 503 cells at 90 each, less the last margin, give 45260.
    EXPECT_EQ(list_->getInnerContainerSize().height, 503 * 90 - 10);
    // Removing one in the middle moves the ones after it up.
    const float thirdTop = cells[2]->getBoundingBoxInWorld().getMaxY();
    list_->removeItem(1);
    // World y grows upwards, so moving up by one cell and its margin adds 90.
    EXPECT_NEAR(cells[2]->getBoundingBoxInWorld().getMaxY(), thirdTop + 90, 1e-3);
    list_->jumpToBottom();
    runFrames(1);
    // Removing one of 503 left 502, so 501 is the last index; its lower edge meets the view's.
    EXPECT_NEAR(list_->getItem(501)->getBoundingBoxInWorld().getMinY(), 0, 1e-3);
}

TEST_F(ListViewTest, TheWheelScrollsASidewaysListEitherWayTurnedOnlyWhenOverIt) {
    useFactory(20);
    runFrames(1);
    // Down or to the right goes on into the list, a fifth of the view (40) a notch.
    Director::instance().getEventDispatcher()->dispatchMouseScroll(Vec2(100, 50), Vec2(0, -1));
    // Half a second of frames lets the wheel's movement finish before the position is read.
    runFrames(20);
    EXPECT_FLOAT_EQ(list_->getInnerContainerPosition().x, -40);
    Director::instance().getEventDispatcher()->dispatchMouseScroll(Vec2(100, 50), Vec2(2, 0));
    runFrames(20);
    // Two notches of 40 are added to the -40 from before.
    EXPECT_FLOAT_EQ(list_->getInnerContainerPosition().x, -120);
    Director::instance().getEventDispatcher()->dispatchMouseScroll(Vec2(100, 150), Vec2(0, -1));
    runFrames(20);
    // The list is 1190 long and could go on to -990, so staying at -120 means that the wheel was
    // ignored, not that the end was reached.
    EXPECT_FLOAT_EQ(list_->getInnerContainerPosition().x, -120) << "the pointer is above the list";
    list_->setVisible(false);
    Director::instance().getEventDispatcher()->dispatchMouseScroll(Vec2(100, 50), Vec2(0, -1));
    runFrames(20);
    EXPECT_FLOAT_EQ(list_->getInnerContainerPosition().x, -120) << "a hidden list takes no wheel";
}

TEST_F(ListViewTest, PaddingKeepsTheEndItemsClearOfTheViewsEdgesAtBothEnds) {
    useFactory(6); // 6 cells of 50, 10 apart: 350 long
    list_->setPadding(12);
    runFrames(1);
    EXPECT_FLOAT_EQ(list_->getItem(0)->getBoundingBox().getMinX(), 12);
    EXPECT_FLOAT_EQ(list_->getItem(5)->getBoundingBox().getMinX(), 12 + 5 * 60);
    EXPECT_FLOAT_EQ(list_->getInnerContainerSize().width, 12 + 350 + 12);
    list_->jumpToRight();
    const Rect last = list_->getItem(5)->getBoundingBox();
    // The inner container is 374 wide and ends at x = 200 - 374 = -174. The last cell ends at 362
    // inside it, which lands at 188 in the view.
    EXPECT_FLOAT_EQ(last.getMaxX() + list_->getInnerContainerPosition().x, 200 - 12) << "the last stops short too";
}
