/*
 * Checks that the engine can reset and create a named object.
 */
#include <gtest/gtest.h>
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
TEST(Smoke, Builds) { rb::Engine::reset(); auto& o = rb::GameObject::create("a"); EXPECT_EQ(o.name(), "a"); rb::Engine::reset(); }
