#pragma once
// Ember's render data model. Components describe what is seen; RenderModule gathers them
// once per frame (phase 7) into a RenderFrame that a backend draws:
//   Camera               the active one (Camera::main()) gives the view
//   MeshRenderer         a Mesh with per-renderer Material instances (float / vector
//                        parameters by name, read by the shaders)
//   SkinnedMeshRenderer  a MeshRenderer with blend-shape weights by index
//   Light                directional or point
//   ParticleSystem       CPU particles, simulated in the update phase, pulled by
//                        ParticleForceFields it lists
// Meshes come from procedural primitives (primitives.h) composed in prefabs.
// Painters added to RenderModule (the UI) append the frame's 2D overlay.
// This data model does not load model files or textures; sorting for transparency and
// culling (Frustum) are left to the backends. NullBackend (headless) walks the same frame
// and draws nothing; GlBackend (gl/gl.h) implements the same RenderBackend interface with
// OpenGL.
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/null_backend.h"
#include "engine/render/overlay_item.h"
#include "engine/render/particle_force_field.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_module.h"
#include "engine/render/skinned_mesh_renderer.h"
