// The cup animations on the 55 ms timer (closing, shaking, opening) and the
// smaller moving pictures: the roll button, a dragged die, dice going back
// into the cup.
#pragma once

#include <windows.h>

#include "AnimationPhases.h"
#include "Flow.h"

constexpr UINT_PTR AnimationTimerId = 1;
// 55 ms. Tests that play whole games shorten it; every phase keeps its ticks.
extern UINT g_animation_interval;

// The counting of the cup phases, with the pictures they draw over.
struct AnimationState : CupPhases {
  HBITMAP tray;          // the panel without cup, mat and dice in the cup
  HBITMAP drag_picture;  // the screen from (370, 260) without the dragged die
};
extern AnimationState g_anim;

bool CupPhaseRunning();

// The tray snapshot: panel, roll button and held dice, no cup, mat or cup
// dice. The cup phases draw over it.
void TakeTraySnapshot();

void StartClosing();
void StartShaking();
void StartOpening();

// One timer tick; other timer ids are ignored.
void OnAnimationTimer(UINT_PTR id);

// Shows what a step of the game's flow asks for and starts its animation.
void ApplyFlowStep(const FlowStep& step);

void DrawRollButton(HDC dc, bool pressed);
// Presses the roll button (mouse or Enter) if the game accepts it.
bool PressRollButtonDown();

// The picture behind dragged dice; except_die 0 keeps all dice in it.
void BuildDragPicture(int except_die);
void DeleteDragPicture();
// The dragged die moved from prev to the mouse; final draws it settled.
void DrawDragStep(HDC dc, int die, int prev_x, int prev_y, int x, int y, bool final);

// Dice that went back into the cup leave the table and appear in the cup.
void ReturnHeldDicePictures(HDC dc, int returned_dice);

void DeleteAnimationPictures();
