/*
 * Defines the learning state; constinit makes a non-constant initialiser a compile error.
 */
#include "learning/learning_state.h"

constinit LearningState TheLearning;
