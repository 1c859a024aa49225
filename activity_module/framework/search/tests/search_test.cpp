// The generic search on small mazes drawn as text ('#' a wall, 'S' the start, 'G' the goal), and on a
// graph given by its successor table, which shows how the best goal node is chosen and owned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/search/search_base.h"
#include "framework/search/search_messages.h"

namespace {

std::vector<std::string> Messages;
void Collect(const char* text) {
    Messages.emplace_back(text);
}

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

// A node of a maze: four moves (right, left, up, down) onto open cells. Counts the nodes alive, so that
// a test sees every node freed.
class MazeNode final : public SearchNode {
  public:
    static inline const std::vector<std::string>* Maze = nullptr;
    static inline std::vector<Point>* Steps = nullptr;
    static inline int Alive = 0;
    static inline bool WithKeys = false;

    MazeNode(int x, int y) : at_{x, y} { ++Alive; }
    ~MazeNode() override { --Alive; }
    bool Equals(const SearchNodeBase& other) const override { return static_cast<const MazeNode&>(other).at_ == at_; }
    std::int32_t Key() const override { return WithKeys ? at_.y * 16 + at_.x : -1; }
    SearchNode* do_operator(std::int32_t op) override {
        static const int dx[] = {1, -1, 0, 0};
        static const int dy[] = {0, 0, -1, 1};
        const int x = at_.x + dx[op];
        const int y = at_.y + dy[op];
        if (y < 0 || y >= static_cast<int>(Maze->size()) || x < 0 || x >= static_cast<int>((*Maze)[0].size()) ||
            (*Maze)[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#') {
            return nullptr;
        }
        return new MazeNode(x, y);
    }
    void ReportStep() override { Steps->push_back(at_); }
    Point at() const { return at_; }

  private:
    Point at_;
};

Point Find(const std::vector<std::string>& maze, char c) {
    for (std::size_t y = 0; y < maze.size(); ++y) {
        const std::size_t x = maze[y].find(c);
        if (x != std::string::npos) return {static_cast<int>(x), static_cast<int>(y)};
    }
    return {-1, -1};
}

// True when each step is one move from the one before, from `from` to `to`.
bool IsWalk(const std::vector<Point>& steps, Point from, Point to) {
    if (steps.empty() || steps.front() != from || steps.back() != to) return false;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (std::abs(steps[i].x - steps[i - 1].x) + std::abs(steps[i].y - steps[i - 1].y) != 1) return false;
    }
    return true;
}

class SearchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Messages.clear();
        SetSearchMessageSink(&Collect);
        MazeNode::Steps = &steps_;
        MazeNode::Alive = 0;
        MazeNode::WithKeys = false;
        SearchNodeList::LimitElements(0);
    }
    void TearDown() override {
        SetSearchMessageSink(nullptr);
        SearchNodeList::LimitElements(0);
        EXPECT_EQ(MazeNode::Alive, 0) << "a node was not freed";
    }
    template <typename Search>
    SearchOutcome Solve(const std::vector<std::string>& maze) {
        MazeNode::Maze = &maze;
        const Point s = Find(maze, 'S');
        const Point g = Find(maze, 'G');
        Search search(new MazeNode(s.x, s.y), new MazeNode(g.x, g.y), 4);
        return search.Solve();
    }
    std::vector<Point> steps_;
};

struct MazeCase {
    const char* name;
    std::vector<std::string> maze;
    int shortest;  // steps of the shortest path; -1 for none
    bool corridor;  // the start's side has one open node at every step
};

const MazeCase kMazes[] = {
    {"open", {"S...", "....", "...G"}, 5, false},
    {"wall with a gap", {"S#..", ".#..", "...G"}, 5, false},
    {"detour", {"S..#G", "##.#.", "...#.", ".###.", "....."}, 16, true},
    {"neighbours", {"SG"}, 1, true},
    {"walled in", {"S#.", "##.", "..G"}, -1, true},
    {"goal walled in", {"S..", ".##", ".#G"}, -1, false},
};

TEST_F(SearchTest, BreadthFirstFindsTheShortestPathOrSaysThereIsNone) {
    for (bool keys : {false, true}) {
        for (const MazeCase& c : kMazes) {
            SCOPED_TRACE(std::string(c.name) + (keys ? " with keys" : " walking the lists"));
            steps_.clear();
            Messages.clear();
            MazeNode::WithKeys = keys;
            const std::vector<std::string>& maze = c.maze;
            MazeNode::Maze = &maze;
            const Point s = Find(maze, 'S');
            const Point g = Find(maze, 'G');
            SearchKeyTable table(16 * 16);
            BreadthFirstSearch search(new MazeNode(s.x, s.y), new MazeNode(g.x, g.y), 4);
            if (keys) search.UseKeys(&table);
            const SearchOutcome outcome = search.Solve();
            if (c.shortest < 0) {
                EXPECT_EQ(outcome, SearchOutcome::kNoSolution);
                EXPECT_TRUE(steps_.empty());
                EXPECT_EQ(Messages, std::vector<std::string>{"No solution found"});
            } else {
                ASSERT_EQ(outcome, SearchOutcome::kSolved);
                EXPECT_TRUE(IsWalk(steps_, s, g));
                EXPECT_EQ(static_cast<int>(steps_.size()) - 1, c.shortest);
                EXPECT_TRUE(Messages.empty());
            }
        }
    }
}

TEST_F(SearchTest, TheOtherVariantsFindAWayWhereThereIsOne) {
    for (const MazeCase& c : kMazes) {
        SCOPED_TRACE(c.name);
        const Point s = Find(c.maze, 'S');
        const Point g = Find(c.maze, 'G');
        const auto check = [&](SearchOutcome outcome, const char* variant) {
            SCOPED_TRACE(variant);
            if (c.shortest < 0) {
                EXPECT_EQ(outcome, SearchOutcome::kNoSolution);
            } else {
                EXPECT_EQ(outcome, SearchOutcome::kSolved);
                EXPECT_TRUE(IsWalk(steps_, s, g));
                EXPECT_GE(static_cast<int>(steps_.size()) - 1, c.shortest);
            }
            steps_.clear();
        };
        check(Solve<DepthFirstSearch>(c.maze), "DepthFirstSearch");
        // The two trees meet only on a closed node of the other side, and the side with fewer open
        // nodes grows first: along a corridor one open node a side, the goal's side never grows, so the
        // bidirectional searches are tried where the start's side branches.
        if (!c.corridor || c.shortest < 0) {
            check(Solve<BidirectionalBreadthFirstSearch>(c.maze), "BidirectionalBreadthFirstSearch");
            check(Solve<BidirectionalDepthFirstSearch>(c.maze), "BidirectionalDepthFirstSearch");
        }
        // Without a check the unchecked searches go round in circles where there is no way, and their
        // lists grow fourfold with every step: they are tried on the short ways only.
        if (c.shortest >= 0 && c.shortest <= 5) {
            check(Solve<BreadthFirstSearchUnchecked>(c.maze), "BreadthFirstSearchUnchecked");
            if (!c.corridor) {
                check(Solve<BidirectionalBreadthFirstSearchUnchecked>(c.maze), "BidirectionalBreadthFirstSearchUnchecked");
            }
        }
    }
}

TEST_F(SearchTest, AStartEqualToTheGoalIsLeftAndReachedAgain) {
    const std::vector<std::string> corridor{"S.."};
    MazeNode::Maze = &corridor;
    {
        BreadthFirstSearch search(new MazeNode(0, 0), new MazeNode(0, 0), 4);
        ASSERT_EQ(search.Solve(), SearchOutcome::kSolved);
    }
    EXPECT_EQ(steps_, (std::vector<Point>{{0, 0}, {1, 0}, {0, 0}}));
    steps_.clear();
    const std::vector<std::string> cell{"S#", "##"};
    MazeNode::Maze = &cell;
    BreadthFirstSearch search(new MazeNode(0, 0), new MazeNode(0, 0), 4);
    EXPECT_EQ(search.Solve(), SearchOutcome::kNoSolution);
    EXPECT_TRUE(steps_.empty());
}

TEST_F(SearchTest, BreadthFirstNeverListsOneStateTwiceTheUncheckedSearchDoes) {
    const std::vector<std::string> maze{"S...", "....", "...G"};
    MazeNode::Maze = &maze;
    const auto distinct = [](SearchBase& search) {
        std::vector<Point> seen;
        for (SearchNodeList* list : {&search.open(), &search.closed()}) {
            for (auto* e = list->firstElement(); e != nullptr; e = e->next) {
                const Point p = static_cast<MazeNode*>(e->node)->at();
                for (const Point& q : seen) {
                    if (q == p) return false;
                }
                seen.push_back(p);
            }
        }
        return true;
    };
    BreadthFirstSearch checked(new MazeNode(0, 0), new MazeNode(3, 2), 4);
    ASSERT_NE(checked.Run(), nullptr);
    EXPECT_TRUE(distinct(checked));
    BreadthFirstSearchUnchecked unchecked(new MazeNode(0, 0), new MazeNode(3, 2), 4);
    ASSERT_NE(unchecked.Run(), nullptr);
    EXPECT_FALSE(distinct(unchecked));
}

// A graph node: its successors by operator come from a table of node numbers.
class GraphNode final : public SearchNode {
  public:
    static inline std::vector<std::vector<int>> Edges;
    static inline std::vector<int> Reported;
    static inline int Alive = 0;
    // Each node made gets a serial number, so that a test tells equal nodes apart.
    static inline int Made = 0;

    explicit GraphNode(int id) : id_(id), serial_(Made++) { ++Alive; }
    ~GraphNode() override { --Alive; }
    bool Equals(const SearchNodeBase& other) const override { return static_cast<const GraphNode&>(other).id_ == id_; }
    SearchNode* do_operator(std::int32_t op) override {
        const auto& edges = Edges[static_cast<std::size_t>(id_)];
        if (op >= static_cast<std::int32_t>(edges.size()) || edges[static_cast<std::size_t>(op)] < 0) return nullptr;
        return new GraphNode(edges[static_cast<std::size_t>(op)]);
    }
    void ReportStep() override { Reported.push_back(serial_); }

  private:
    int id_;
    int serial_;
};

TEST_F(SearchTest, TheLaterGoalMatchWinsAndEveryReplacedBestNodeIsFreed) {
    // Node 0 reaches the goal 1 through three operators; node 1 is first appended to the open list, the
    // later two are refused as listed, and each replaces the best node before it.
    GraphNode::Edges = {{1, 1, 1}, {-1, -1, -1}};
    GraphNode::Reported.clear();
    GraphNode::Alive = 0;
    GraphNode::Made = 0;
    {
        auto* start = new GraphNode(0);
        auto* goal = new GraphNode(1);
        BreadthFirstSearch search(start, goal, 3);
        ASSERT_EQ(search.Solve(), SearchOutcome::kSolved);
        // Serials: 0 the start, 1 the goal, then the successors as Expand makes them, from the highest
        // operator down (2 is operator 2's); the highest operator's is the solution.
        EXPECT_EQ(GraphNode::Reported, (std::vector<int>{0, 2}));
        // Alive: start and first successor on the lists, the goal, and the best node; the refused
        // successor that it replaced is gone already.
        EXPECT_EQ(GraphNode::Alive, 4);
    }
    EXPECT_EQ(GraphNode::Alive, 0);
}

TEST_F(SearchTest, ABidirectionalSearchThatRunsOutOfElementsSaysSoToItsCaller) {
    const std::vector<std::string> maze{"S.....", "......", "......", ".....G"};
    for (std::size_t limit : {1u, 2u, 5u, 9u}) {
        SCOPED_TRACE(limit);
        Messages.clear();
        SearchNodeList::LimitElements(limit);
        EXPECT_EQ(Solve<BidirectionalBreadthFirstSearch>(maze), SearchOutcome::kOutOfMemory);
        EXPECT_EQ(Messages, std::vector<std::string>{"Out of memory"});
        EXPECT_EQ(Solve<BreadthFirstSearch>(maze), SearchOutcome::kOutOfMemory);
        SearchNodeList::LimitElements(0);
        EXPECT_EQ(MazeNode::Alive, 0);
    }
    steps_.clear();
    EXPECT_EQ(Solve<BidirectionalBreadthFirstSearch>(maze), SearchOutcome::kSolved);
}

TEST_F(SearchTest, ListsFindSortAndRemoveThroughTheirIterator) {
    const std::vector<std::string> row{"......"};
    MazeNode::Maze = &row;
    SearchNodeList list;
    for (int x : {0, 1, 2}) ASSERT_TRUE(list.AddBack(new MazeNode(x, 0)));
    MazeNode probe(1, 0);
    ASSERT_NE(list.Find(probe), nullptr);
    SearchNodeListElement* current = list.currentElement();
    MazeNode missing(5, 0);
    EXPECT_EQ(list.Find(missing), nullptr);
    EXPECT_EQ(list.currentElement(), current);

    SearchNodeListIterator walk(list);
    ASSERT_NE(walk.Last(), nullptr);
    EXPECT_EQ(walk.RemoveCurrent(false), nullptr);
    EXPECT_EQ(static_cast<MazeNode*>(walk.Current())->at().x, 1);  // back to the one before the last
    walk.First();
    walk.RemoveCurrent(false);
    EXPECT_EQ(static_cast<MazeNode*>(walk.Current())->at().x, 1);  // on to the next
    EXPECT_EQ(list.count(), 1);
    SearchNode* kept = list.RemoveFirst(true);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.First(), nullptr);
    delete kept;
}

// A node that sorts by its number: smaller first.
class NumberNode final : public SearchNode {
  public:
    explicit NumberNode(int n) : n_(n) {}
    bool Equals(const SearchNodeBase& other) const override { return static_cast<const NumberNode&>(other).n_ == n_; }
    std::int32_t Compare(const SearchNodeBase& other) const override {
        return n_ - static_cast<const NumberNode&>(other).n_;
    }
    void ReportStep() override {}
    int n() const { return n_; }

  private:
    int n_;
};

TEST_F(SearchTest, AddSortedKeepsTheListInOrder) {
    SearchNodeList list;
    for (int n : {5, 3, 8, 1, 5, 9, 0}) ASSERT_TRUE(list.AddSorted(new NumberNode(n)));
    std::vector<int> order;
    for (auto* e = list.firstElement(); e != nullptr; e = e->next) order.push_back(static_cast<NumberNode*>(e->node)->n());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 5, 5, 8, 9}));
}

TEST_F(SearchTest, TheBaseOperatorSaysItWasCalledWrongly) {
    class Bare final : public SearchNode {
      public:
        bool Equals(const SearchNodeBase&) const override { return false; }
        void ReportStep() override {}
    } bare;
    EXPECT_EQ(bare.Expand(2), nullptr);
    EXPECT_EQ(Messages, (std::vector<std::string>{"Wrong do_operator() function called!",
                                                  "Wrong do_operator() function called!"}));
}

}  // namespace
