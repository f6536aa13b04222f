/*
 * Checks how the engine's containers count references, order their keys and treat duplicate or
 * absent ones. A new node also carries the autorelease pool's reference, so a frame is run before
 * counts are read; RefPtr keeps the nodes alive through it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Dictionary.h"
#include "engine/Map.h"
#include "engine/Node.h"
#include "engine/Vector.h"

#include "EngineFixture.h"

using engine::Node;
using engine::RefPtr;

class EngineContainers : public EngineFixture {};

TEST_F(EngineContainers, Vector_HoldsOneReferencePerElement)
{
    const RefPtr<Node> node(Node::create());
    director().mainLoop(0.0f);  // the pool lets go; the RefPtr holds the node
    ASSERT_EQ(node->getReferenceCount(), 1u);
    {
        engine::Vector<Node*> list;
        list.pushBack(node.get());
        list.pushBack(node.get());
        EXPECT_EQ(node->getReferenceCount(), 3u);
        // Counts so far: 1 for the RefPtr plus 2 for the list. The copy takes 2 more, erasing one
        // slot gives 1 back, and leaving the scope returns the other 3.
        engine::Vector<Node*> copy = list;
        EXPECT_EQ(node->getReferenceCount(), 5u);
        list.erase(0);
        EXPECT_EQ(node->getReferenceCount(), 4u);
        EXPECT_EQ(copy.getIndex(node.get()), 0);
    }
    EXPECT_EQ(node->getReferenceCount(), 1u);
}

TEST_F(EngineContainers, Map_IteratesInKeyOrderAndReleasesReplacedValues)
{
    engine::Map<int, Node*> map;
    std::vector<RefPtr<Node>> nodes;
    // Inserted out of order on purpose. nodes keeps this order, so nodes[0] belongs to key 7 and
    // nodes[1] to key -2.
    for (int key : {7, -2, 30, 4}) {
        Node* node = Node::create();
        node->setTag(key);
        nodes.emplace_back(node);
        map.insert(key, node);
    }
    director().mainLoop(0.0f);
    std::vector<int> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
        EXPECT_EQ(entry.second->getTag(), entry.first);
    }
    EXPECT_EQ(keys, (std::vector<int>{-2, 4, 7, 30}));

    EXPECT_EQ(nodes[0]->getReferenceCount(), 2u);
    // Key 7 drops its old node, while nodes[1] now sits under both -2 and 7. Erasing 7 later
    // leaves three entries.
    map.insert(7, nodes[1].get());
    EXPECT_EQ(nodes[0]->getReferenceCount(), 1u);
    EXPECT_EQ(map.at(7), nodes[1].get());
    EXPECT_EQ(map.at(99), nullptr);
    map.erase(7);
    EXPECT_FALSE(map.contains(7));
    EXPECT_EQ(map.size(), 3u);
}

TEST_F(EngineContainers, Dictionary_LaterValueReplacesEarlierAbsentKeyIsNull)
{
    engine::Dictionary* dictionary = engine::Dictionary::create();
    // The value comes first and the key second.
    dictionary->setObject(engine::Value("hero"), "name");
    dictionary->setObject(engine::Value("boss"), "name");
    dictionary->setObject(engine::Value("a,b"), "k");
    EXPECT_EQ(dictionary->count(), 2u);
    EXPECT_EQ(dictionary->objectForKey("name").asString(), "boss");
    EXPECT_EQ(dictionary->objectForKey("k").asString(), "a,b");
    EXPECT_TRUE(dictionary->objectForKey("missing").isNull());
}
