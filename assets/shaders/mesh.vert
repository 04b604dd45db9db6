// Every mesh: world-space position and normal for lighting, object-space ones for patterns
// that stick to the model, and the position in the key light's shadow map.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;  // world units

out vec3 vWorldPosition;
out vec3 vNormal;
out vec3 vObjectPosition;
out vec3 vObjectNormal;
out vec2 vUv;
out vec4 vShadowPosition;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = normalize(uNormalMatrix * aNormal);
  vObjectPosition = aPosition;
  vObjectNormal = aNormal;
  vUv = aUv;
  // Sampling a little off the surface keeps lit faces from shadowing themselves.
  vShadowPosition = uLightViewProjection * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
