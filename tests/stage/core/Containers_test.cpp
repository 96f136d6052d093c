/*
 * Tests that the containers own what they hold, keep their order and answer bad input quietly, and
 * that boxed values and a plist file come back as the right objects. Object lifetime is watched in
 * two ways: retain counts, and probes that write their name into the fixture's list when they are
 * destroyed. New objects belong to the autorelease pool at first, so a test drains the pool before
 * it counts references or expects a removal to destroy something. The last test reads a file from
 * the test data folder through the same containers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CapturingSink.hpp"
#include "stage/core/Array.hpp"
#include "stage/core/AutoreleasePool.hpp"
#include "stage/core/Bool.hpp"
#include "stage/core/Dictionary.hpp"
#include "stage/core/Double.hpp"
#include "stage/core/Integer.hpp"
#include "stage/core/Log.hpp"
#include "stage/core/Set.hpp"
#include "stage/core/String.hpp"
#include "stage/resources/PlistFile.hpp"

using namespace stage;

namespace {

// Reports its own destruction, so a test sees exactly when the last reference went.
class Probe : public Object {
  public:
    // The log is borrowed, so it must outlive the probe. The pool holds the new probe until the
    // next drain; after that, only a container or a Ref keeps it alive.
    static Probe* create(std::vector<std::string>* log, std::string name) {
        return makeAutoreleased<Probe>(log, std::move(name));
    }
    bool init(std::vector<std::string>* log, std::string name) {
        log_ = log;
        name_ = std::move(name);
        return true;
    }
    // Runs when the last reference goes, so the order of names in the log is the order of
    // destruction.
    ~Probe() override {
        if (log_) log_->push_back(name_);
    }

  private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

// Each test starts and ends with an empty pool, so retain counts are the
// references the test and the containers hold, nothing pending.
class Containers : public ::testing::Test {
  protected:
    void SetUp() override { AutoreleasePool::current().drain(); }
    // Has to happen before the fixture's members go: a probe still in the pool writes to destroyed
    // as it dies.
    void TearDown() override { AutoreleasePool::current().drain(); }

    std::vector<std::string> destroyed;
};

// The cast is unchecked, so the array may hold nothing but String objects.
std::vector<std::string> texts(const Array& array) {
    std::vector<std::string> out;
    for (Object* o : array) out.push_back(static_cast<String*>(o)->getString());
    return out;
}

}  // namespace

TEST_F(Containers, ArrayKeepsItsElementsAliveUntilRemoved) {
    Ref<Array> array = Array::create();
    array->addObject(Probe::create(&destroyed, "a"));
    array->addObject(Probe::create(&destroyed, "b"));
    array->addObject(Probe::create(&destroyed, "c"));
    // Drops the pool's references. Without this step each probe would count 2, and the removals
    // below would destroy nothing yet.
    AutoreleasePool::current().drain();
    EXPECT_TRUE(destroyed.empty()) << "the array's references keep the elements past the frame";
    EXPECT_EQ(array->firstObject()->retainCount(), 1);

    array->removeFirstObject();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a"}));
    // With "a" gone the array is {b, c}, so index 1 is "c" and "b" stays behind. The pointer comes
    // from the array itself, whose reference is the last one.
    array->removeObject(array->objectAtIndex(1));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "c"}));
    array->removeAllObjects();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_TRUE(array->empty());
}

TEST_F(Containers, ArrayKeepsOrderAndAnswersOutOfRangeWithNull) {
    Ref<Array> array = Array::create();
    EXPECT_EQ(array->firstObject(), nullptr);
    array->removeFirstObject();  // harmless on an empty array
    for (const char* t : {"first", "second", "third"}) array->addObject(String::create(t));
    // A null is not stored: the count below stays at 3.
    array->addObject(nullptr);
    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(texts(*array), (std::vector<std::string>{"first", "second", "third"}));
    // The valid indexes are 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(array->objectAtIndex(3), nullptr);

    array->removeFirstObject();
    EXPECT_STREQ(static_cast<String*>(array->firstObject())->getCString(), "second");
    // The argument is a new String with the same text as the first element, and still nothing is
    // removed.
    EXPECT_FALSE(array->removeObject(String::create("second"))) << "removal is by identity, not by text";
}

TEST_F(Containers, ArrayHoldsOneReferencePerOccurrence) {
    // After the drain the Ref holds the only reference. The two additions then bring the count to
    // 1 + 2 = 3.
    Ref<String> s = String::create("x");
    AutoreleasePool::current().drain();
    Ref<Array> array = Array::create();
    array->addObject(s);
    array->addObject(s);
    EXPECT_EQ(s->retainCount(), 3);
    // Takes out one occurrence, not both, and gives back one reference: 3 becomes 2.
    array->removeObject(s);
    EXPECT_EQ(s->retainCount(), 2);
    EXPECT_EQ(array->count(), 1u);
}

TEST_F(Containers, AnElementWhoseDestructorEditsTheArrayIsSafe) {
    // The element's destructor removes a sibling from the same array while the
    // array is still removing it.
    class Sibling : public Object {
      public:
        // Both pointers are kept without a retain. The array's reference alone therefore keeps the
        // other element alive, and the array and its element do not hold each other in a cycle.
        bool init(Array* owner, Object* other) {
            owner_ = owner;
            other_ = other;
            return true;
        }
        // Runs inside the array's own removeFirstObject, so removeObject is entered while the
        // outer removal is still under way.
        ~Sibling() override { owner_->removeObject(other_); }
        Array* owner_ = nullptr;
        Object* other_ = nullptr;
    };
    Ref<Array> array = Array::create();
    Probe* other = Probe::create(&destroyed, "other");
    array->addObject(makeAutoreleased<Sibling>(array.get(), other));
    array->addObject(other);
    AutoreleasePool::current().drain();
    // One call empties the array: the sibling goes first, and its destructor takes out the probe,
    // whose last reference was the array's.
    array->removeFirstObject();
    EXPECT_EQ(destroyed, (std::vector<std::string>{"other"}));
    EXPECT_TRUE(array->empty());
}

TEST_F(Containers, DictionaryRetainsValuesAndReleasesReplacedOnes) {
    Ref<Dictionary> dict = Dictionary::create();
    Ref<Probe> first = Probe::create(&destroyed, "first");
    AutoreleasePool::current().drain();

    dict->setObject(first, "k");
    // One reference from the Ref and one from the dictionary.
    EXPECT_EQ(first->retainCount(), 2);
    dict->setObject(first, "k");
    EXPECT_EQ(first->retainCount(), 2) << "setting the object a key already holds changes no count";

    dict->setObject(Probe::create(&destroyed, "second"), "k");
    EXPECT_EQ(first->retainCount(), 1) << "replacing releases the old value";
    // Leaves "second" with the dictionary's reference only, so that removing the key below
    // destroys it at once.
    AutoreleasePool::current().drain();
    EXPECT_TRUE(destroyed.empty());

    EXPECT_TRUE(dict->removeObjectForKey("k"));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(dict->removeObjectForKey("k"));
    EXPECT_EQ(dict->objectForKey("k"), nullptr);
}

TEST_F(Containers, DictionaryKeepsFirstInsertionOrder) {
    Ref<Dictionary> dict = Dictionary::create();
    for (const char* key : {"zeta", "alpha", "mid", "beta"}) dict->setObject(String::create(key), key);
    dict->setObject(String::create("again"), "zeta");  // keeps its place
    dict->removeObjectForKey("mid");
    dict->setObject(String::create("back"), "mid");  // goes to the end
    // "zeta" was replaced in place, while "mid" was removed and then added again, which makes it
    // the newest key.
    EXPECT_EQ(dict->allKeys(), (std::vector<std::string>{"zeta", "alpha", "beta", "mid"}));
    EXPECT_STREQ(dict->objectForKeyAs<String>("zeta")->getCString(), "again");
    EXPECT_STREQ(dict->objectForKeyAs<String>("beta")->getCString(), "beta");
    // The key exists but holds a String, so asking for another type gives null.
    EXPECT_EQ(dict->objectForKeyAs<Integer>("beta"), nullptr);

    std::vector<std::string> walked;
    for (const auto& [key, value] : *dict) walked.push_back(key);
    EXPECT_EQ(walked, dict->allKeys());

    // Setting null takes the key out: four keys become three.
    dict->setObject(nullptr, "alpha");
    EXPECT_EQ(dict->count(), 3u);
}

TEST_F(Containers, SetHoldsEachObjectOnceInArrivalOrder) {
    Ref<Set> set = Set::create();
    // The Ref lets "a" outlive the set. "b" and "c" are plain pointers, alive after the drain only
    // through the set's references.
    Ref<Probe> a = Probe::create(&destroyed, "a");
    Probe* b = Probe::create(&destroyed, "b");
    Probe* c = Probe::create(&destroyed, "c");
    set->addObject(c);
    set->addObject(a);
    set->addObject(b);
    AutoreleasePool::current().drain();
    set->addObject(a);
    EXPECT_EQ(a->retainCount(), 2) << "adding a member again changes no count";
    EXPECT_EQ(set->count(), 3u);
    // The earliest member still in the set is the one returned: "c" here, and "a" once "c" has
    // been removed.
    EXPECT_EQ(set->anyObject(), c);

    std::vector<Object*> order(set->begin(), set->end());
    EXPECT_EQ(order, (std::vector<Object*>{c, a.get(), b}));

    EXPECT_TRUE(set->removeObject(c));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c"}));
    EXPECT_FALSE(set->containsObject(c));
    EXPECT_FALSE(set->removeObject(c));
    EXPECT_EQ(set->anyObject(), a.get());

    set->removeAllObjects();
    // "b" dies with the set's reference, while "a" lives on through the Ref and so is missing from
    // the list.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(a->retainCount(), 1);
    EXPECT_TRUE(set->empty());
    set->addObject(a);  // usable again after removeAll
    EXPECT_TRUE(set->containsObject(a));
}

TEST_F(Containers, StringFormatsAndCompares) {
    EXPECT_STREQ(String::createWithFormat("%s.plist", "game_scene")->getCString(), "game_scene.plist");
    EXPECT_STREQ(String::createWithFormat("-%d-", 7)->getCString(), "-7-");
    // The formatted result is 2001 characters long and has to come back uncut.
    const std::string longText(2000, 'x');
    EXPECT_EQ(String::createWithFormat("%s!", longText.c_str())->getString(), longText + "!");
    EXPECT_STREQ(String::createWithFormat("%s", "")->getCString(), "");

    String* url = String::create("url");
    // The sign follows the text order: "l" comes before "m", and a text is greater than its own
    // prefix.
    EXPECT_EQ(url->compare("url"), 0);
    EXPECT_LT(url->compare("urm"), 0);
    EXPECT_GT(url->compare("ur"), 0);
    EXPECT_TRUE(url->isEqual(String::create("url")));
}

TEST_F(Containers, BoxedValuesKeepTheirValue) {
    EXPECT_TRUE(Bool::create(true)->getValue());
    EXPECT_FALSE(Bool::create(false)->getValue());
    EXPECT_EQ(Integer::create(-7)->getValue(), -7);
    EXPECT_DOUBLE_EQ(Double::create(0.8)->getValue(), 0.8);
}

TEST_F(Containers, DictionaryFromPlistFileBuildsNestedObjects) {
    CapturingSink sink;
    LogSink* old = setLogSink(&sink);
    Ref<Dictionary> table = readDictionaryFile(KNOTWORK_TEST_DATA "/plist/nested.plist");
    // The old sink goes back before the first assertion. A failed ASSERT returns from the test at
    // once, and would otherwise leave the framework writing to a local object that is gone.
    setLogSink(old);
    ASSERT_TRUE(table);
    EXPECT_TRUE(sink.lines.empty());
    // The keys come in the order of the file, not sorted.
    EXPECT_EQ(table->allKeys(), (std::vector<std::string>{"Common", "Level_DifferentLayer", "frames", "count",
                                                          "huge", "delay", "enabled", "hidden"}));

    auto* common = table->objectForKeyAs<Dictionary>("Common");
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->objectForKeyAs<String>("no_msg")->getString(), "暂无消息");
    EXPECT_EQ(common->objectForKeyAs<String>("blank")->getString(), " ") << "a blank text is kept";
    auto* level = table->objectForKeyAs<Dictionary>("Level_DifferentLayer");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->allKeys(), (std::vector<std::string>{"scene", "prompt"}));
    EXPECT_EQ(level->objectForKeyAs<String>("prompt")->getString(), "Tap & hold");

    auto* frames = table->objectForKeyAs<Array>("frames");
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(texts(*frames), (std::vector<std::string>{"car0.png", "car1.png"}));
    EXPECT_EQ(table->objectForKeyAs<Integer>("count")->getValue(), -42);
    // An int of 32 bits ends at 2147483647, so this number is kept as text instead of being cut.
    EXPECT_EQ(table->objectForKeyAs<String>("huge")->getString(), "9000000000") << "too big for an int";
    EXPECT_DOUBLE_EQ(table->objectForKeyAs<Double>("delay")->getValue(), 0.25);
    EXPECT_TRUE(table->objectForKeyAs<Bool>("enabled")->getValue());
    EXPECT_FALSE(table->objectForKeyAs<Bool>("hidden")->getValue());

    // Everything lives until the frame ends, then only what is held survives.
    Ref<String> kept = level->objectForKeyAs<String>("scene");
    // Gives up the test's hold on the table, and the drain then drops the pool's. The plain
    // pointers taken from it above must not be used after that; kept has a reference of its own.
    table = nullptr;
    AutoreleasePool::current().drain();
    EXPECT_EQ(kept->getString(), "第一关");
    EXPECT_EQ(kept->retainCount(), 1);
}
