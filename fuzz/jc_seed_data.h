// Seed data shared by the "JC" and container fuzz targets: varied blocks like the round-trip
// tests' (sprite-like pixels, text, runs, noise) and the folder the seeds go to.
#pragma once

#include "fuzz/fuzz_seeds.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

inline std::vector<std::vector<uint8_t>> JcSeedData() {
  std::vector<std::vector<uint8_t>> seeds;
  std::mt19937 rng(1);
  std::vector<uint8_t> sprite(10514, 0);
  for (int x = 0; x < 72; ++x)
    for (int y = 0; y < 128; ++y) {
      int fx = x % 24 - 12, fy = y % 32 - 16;
      if (fx * fx * 4 + fy * fy < 100) sprite[16 + 128 * x + y] = static_cast<uint8_t>(20 + y / 32);
    }
  seeds.push_back(sprite);
  std::string text;
  const char* words[] = {"walking ", "sprite ", "\r\n", "Hair ", "resource ", "0x00 "};
  while (text.size() < 6000) text += words[rng() % 6];
  seeds.emplace_back(text.begin(), text.end());
  std::vector<uint8_t> runs;
  while (runs.size() < 3000)
    runs.insert(runs.end(), rng() % 200, static_cast<uint8_t>(rng() % 3 ? rng() : 0));
  seeds.push_back(runs);
  std::vector<uint8_t> noise(1500);
  for (auto& b : noise) b = static_cast<uint8_t>(rng());
  seeds.push_back(noise);
  seeds.push_back({'a', 'b', 'c'});
  seeds.push_back({0});
  return seeds;
}
