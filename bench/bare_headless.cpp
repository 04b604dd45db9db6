// The floor for headless start-up: a bare program with the game's libraries and no GL. It
// starts SDL's event and timer subsystems (as a headless Ember run does), makes a Bullet world
// with one resting box, steps it two frames, and quits. bench_startup runs it beside the game.
#include <SDL.h>
#include <btBulletDynamicsCommon.h>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return 1;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  btDefaultMotionState motion;
  btRigidBody body(btRigidBody::btRigidBodyConstructionInfo(1.0f, &motion, &box, btVector3(1, 1, 1)));
  world.addRigidBody(&body);
  world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 50.0f);
  world.stepSimulation(1.0f / 60.0f, 1, 1.0f / 50.0f);
  world.removeRigidBody(&body);
  SDL_Quit();
  return 0;
}
