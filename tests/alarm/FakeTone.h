/*
 * Stands in for a sound device without playing anything: it logs what it is asked and answers from
 * public fields a test can set.
 */
#pragma once

#include "alarm/ToneOutput.h"

#include <vector>

// Records each tone; the next is due m_nNextToneMs later.
class CFakeTone : public CToneOutput {
public:
    std::vector<int> m_tones;
    std::vector<double> m_levels;
    bool m_bWorks = true;
    bool m_bAnswering = true;
    int m_nNextToneMs = 50;
    int m_nPrepared = 0;
    int m_nReleased = 0;
    bool Tone(int nFreqHz, double dLevel) override
    {
        // Logged even when m_bWorks is false, so m_tones counts attempts, and m_levels matches it
        // index by index.
        m_tones.push_back(nFreqHz);
        m_levels.push_back(dLevel);
        return m_bWorks;
    }
    int MsUntilNextTone() const override { return m_nNextToneMs; }
    bool Prepare() override
    {
        ++m_nPrepared;
        return m_bWorks;
    }
    void Release() override { ++m_nReleased; }
    bool IsAnswering() const override { return m_bAnswering; }
};
