// Camera-facing particle quads: each vertex carries its particle's centre and its corner.
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;  // -1..1
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aSizeLife;  // diameter in world units, age / lifetime

uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vCorner;
out vec4 vColor;
out float vLife;

void main() {
  vec3 world = aCenter + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (aSizeLife.x * 0.5);
  vCorner = aCorner;
  vColor = aColor;
  vLife = aSizeLife.y;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
