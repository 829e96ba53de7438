// The browser's navigation backend: the same Recast/Detour/DetourCrowd steps
// as the desktop's, through the WebAssembly build of the library that the
// page loads beside the game. The game's side (RecastWebBackend.cpp) passes
// plain numbers and views of its own memory; everything of the library's
// stays on this side.
(function (root) {
  'use strict';

  const kMaxAgents = 256;
  const kMaxPolys = 512;
  const kWalkFlag = 1;
  // DT_CROWD_ANTICIPATE_TURNS | OPTIMIZE_VIS | OPTIMIZE_TOPO | OBSTACLE_AVOIDANCE | SEPARATION
  const kCrowdFlags = 1 | 2 | 4 | 8 | 16;

  class RecastNav {
    constructor(R) {
      this.R = R;
      this.rc = new R.Recast();
      this.dt = new R.Detour();
      this.mesh = null;
      this.query = null;
      this.crowd = null;
      this.filter = new R.dtQueryFilter();
      this.filter.setIncludeFlags(kWalkFlag);
      this.filter.setExcludeFlags(0);
      this.settings = { agent_radius: 0.5, agent_height: 2, max_climb: 0.4 };
      this.error = '';
      // Reused per call: queries run every frame.
      this.refOut = new R.UnsignedIntRef();
      this.ptOut = new R.Vec3();
      this.overOut = new R.BoolRef();
      this.polys = new R.UnsignedIntArray();
      this.straight = new R.FloatArray();
      this.straightFlags = new R.UnsignedCharArray();
      this.straightRefs = new R.UnsignedIntArray();
      this.countOut = new R.IntRef();
    }

    failed(status) { return this.dt.statusFailed(status); }

    // vertices: Float32Array (x, y, z), triangles: Int32Array, walkable:
    // Uint8Array per triangle, bounds: [minx, miny, minz, maxx, maxy, maxz],
    // s: bake settings. True on success; otherwise `error` says why.
    build(vertices, triangles, walkable, bounds, s) {
      this.clear();
      this.settings = s;
      const R = this.R, rc = this.rc;
      const nverts = vertices.length / 3, ntris = triangles.length / 3;
      if (nverts === 0 || ntris === 0) return this.fail('nothing to walk on');
      const cs = s.cell_size, ch = s.cell_height;
      const walkableHeight = Math.ceil(s.agent_height / ch);
      const walkableClimb = Math.floor(s.max_climb / ch);
      const walkableRadius = Math.ceil(s.agent_radius / cs);
      const maxEdgeLen = Math.floor(12.0 / cs);
      // A margin round the input, so that walls at the edge still rasterise.
      const bmin = [bounds[0] - cs * 2, bounds[1], bounds[2] - cs * 2];
      const bmax = [bounds[3] + cs * 2, bounds[4], bounds[5] + cs * 2];
      const grid = rc.calcGridSize(bmin, bmax, cs);
      const width = grid.width, height = grid.height;
      if (width <= 0 || height <= 0 || width * height > 16 * 1024 * 1024)
        return this.fail('the area to bake is empty or too large for the cell size');

      const temps = [];
      const keep = (o) => { temps.push(o); return o; };
      try {
        const ctx = keep(new R.rcContext());
        const verts = keep(new R.FloatArray());
        verts.copy(vertices, vertices.length);
        const tris = keep(new R.IntArray());
        tris.copy(triangles, triangles.length);
        const areas = keep(new R.UnsignedCharArray());
        areas.resize(ntris);
        for (let i = 0; i < ntris; ++i) areas.set(i, 0);

        const hf = rc.allocHeightfield();
        if (!rc.createHeightfield(ctx, hf, width, height, bmin, bmax, cs, ch)) {
          rc.freeHeightfield(hf);
          return this.fail('out of memory for the height field');
        }
        // Slope decides what may be walked on; blockers never are.
        rc.markWalkableTriangles(ctx, s.max_slope, verts, nverts, tris, ntris, areas);
        for (let i = 0; i < ntris; ++i)
          if (i < walkable.length && !walkable[i]) areas.set(i, rc.NULL_AREA);
        if (!rc.rasterizeTriangles(ctx, verts, nverts, tris, areas, ntris, hf, walkableClimb)) {
          rc.freeHeightfield(hf);
          return this.fail('rasterising the colliders failed');
        }
        rc.filterLowHangingWalkableObstacles(ctx, walkableClimb, hf);
        rc.filterLedgeSpans(ctx, walkableHeight, walkableClimb, hf);
        rc.filterWalkableLowHeightSpans(ctx, walkableHeight, hf);

        const chf = rc.allocCompactHeightfield();
        const regionsOk = rc.buildCompactHeightfield(ctx, walkableHeight, walkableClimb, hf, chf) &&
          rc.erodeWalkableArea(ctx, walkableRadius, chf) && rc.buildDistanceField(ctx, chf) &&
          rc.buildRegions(ctx, chf, 0, 8 * 8, 20 * 20);
        rc.freeHeightfield(hf);
        if (!regionsOk) {
          rc.freeCompactHeightfield(chf);
          return this.fail('building the walkable regions failed');
        }
        const cset = rc.allocContourSet();
        const pmesh = rc.allocPolyMesh();
        const dmesh = rc.allocPolyMeshDetail();
        const freeAll = () => {
          rc.freeCompactHeightfield(chf);
          rc.freeContourSet(cset);
          rc.freePolyMesh(pmesh);
          rc.freePolyMeshDetail(dmesh);
        };
        if (!rc.buildContours(ctx, chf, 1.3, maxEdgeLen, cset, R.RC_CONTOUR_TESS_WALL_EDGES)) {
          freeAll();
          return this.fail('tracing the region outlines failed');
        }
        if (!rc.buildPolyMesh(ctx, cset, 6, pmesh)) {
          freeAll();
          return this.fail('building polygons failed');
        }
        if (!rc.buildPolyMeshDetail(ctx, pmesh, chf, cs * 6, ch, dmesh)) {
          freeAll();
          return this.fail('building the detail mesh failed');
        }
        const npolys = pmesh.get_npolys();
        if (npolys === 0) {
          freeAll();
          return this.fail('no walkable area left once the walls are grown by the agent radius');
        }
        for (let i = 0; i < npolys; ++i)
          pmesh.set_flags(i, pmesh.get_areas(i) === rc.WALKABLE_AREA ? kWalkFlag : 0);

        const params = keep(new R.dtNavMeshCreateParams());
        const builder = keep(new R.DetourNavMeshBuilder());
        builder.setPolyMeshCreateParams(params, pmesh);
        builder.setPolyMeshDetailCreateParams(params, dmesh);
        params.set_walkableHeight(s.agent_height);
        params.set_walkableRadius(s.agent_radius);
        params.set_walkableClimb(s.max_climb);
        params.set_cs(cs);
        params.set_ch(ch);
        params.set_buildBvTree(true);
        const created = builder.createNavMeshData(params);
        freeAll();
        if (!created.success) return this.fail('packing the mesh failed (too many vertices for one tile?)');
        const mesh = new R.NavMesh();
        if (!mesh.initSolo(created.navMeshData)) {
          R.destroy(mesh);
          return this.fail('loading the mesh failed');
        }
        const query = new R.NavMeshQuery();
        if (this.failed(query.init(mesh, 4096))) {
          R.destroy(query);
          mesh.destroy();
          return this.fail('out of memory for mesh queries');
        }
        const crowd = this.dt.allocCrowd();
        if (!crowd.init(kMaxAgents, Math.max(2.0, s.agent_radius * 2), mesh.getNavMesh())) {
          this.dt.freeCrowd(crowd);
          R.destroy(query);
          mesh.destroy();
          return this.fail('out of memory for the crowd');
        }
        // Good-quality avoidance, as the DetourCrowd samples set it up.
        const oa = crowd.getObstacleAvoidanceParams(0);
        oa.set_velBias(0.5);
        oa.set_adaptiveDivs(7);
        oa.set_adaptiveRings(2);
        oa.set_adaptiveDepth(3);
        crowd.setObstacleAvoidanceParams(0, oa);
        crowd.getEditableFilter(0).setIncludeFlags(kWalkFlag);
        this.mesh = mesh;
        this.query = query;
        this.crowd = crowd;
        return true;
      } finally {
        for (const o of temps) this.R.destroy(o);
      }
    }

    fail(why) {
      this.error = why;
      return false;
    }

    clear() {
      if (this.crowd) this.dt.freeCrowd(this.crowd);
      if (this.query) this.R.destroy(this.query);
      if (this.mesh) this.mesh.destroy();
      this.crowd = this.query = this.mesh = null;
    }

    hasMesh() { return this.mesh !== null; }

    // The polygon nearest p within the extents, or 0; its point in `out`.
    nearest(p, ext, out) {
      if (!this.query) return 0;
      const status = this.query.findNearestPoly(p, ext, this.filter, this.refOut, this.ptOut, this.overOut);
      const ref = this.refOut.value;
      if (this.failed(status) || !ref) return 0;
      out[0] = this.ptOut.x;
      out[1] = this.ptOut.y;
      out[2] = this.ptOut.z;
      return ref;
    }

    // Nearest point with growing search boxes: for targets off the mesh.
    nearestAnywhere(p, out) {
      const h = Math.max(this.settings.agent_height, 2.0);
      for (const r of [2, 8, 32, 128]) {
        const ref = this.nearest(p, [r, Math.max(h, r * 0.5), r], out);
        if (ref) return ref;
      }
      return 0;
    }

    agentExtents() { return [2, this.settings.agent_height, 2]; }

    // Corners of the straight path between the mesh points nearest `from`
    // and `to` (flat x, y, z), or null.
    findPath(from, to) {
      const a = [0, 0, 0], b = [0, 0, 0];
      const ra = this.nearest(from, this.agentExtents(), a);
      const rb = this.nearestAnywhere(to, b);
      if (!ra || !rb) return null;
      return this.straightPath(ra, rb, a, b);
    }

    straightPath(ra, rb, a, b) {
      const q = this.query;
      this.polys.resize(kMaxPolys);
      if (this.failed(q.findPath(ra, rb, a, b, this.filter, this.polys, kMaxPolys))) return null;
      const npolys = this.polys.size;
      if (npolys === 0) return null;
      // Unreachable: aim at the closest point of the last polygon reached.
      const last = this.polys.get(npolys - 1);
      if (last !== rb) {
        q.closestPointOnPoly(last, b, this.ptOut, this.overOut);
        b = [this.ptOut.x, this.ptOut.y, this.ptOut.z];
      }
      this.straight.resize(kMaxPolys * 3);
      this.straightFlags.resize(kMaxPolys);
      this.straightRefs.resize(kMaxPolys);
      if (this.failed(q.findStraightPath(a, b, this.polys, this.straight, this.straightFlags, this.straightRefs,
                                         this.countOut, kMaxPolys, 0)))
        return null;
      const n = this.countOut.value;
      const out = new Float32Array(n * 3);
      for (let i = 0; i < n * 3; ++i) out[i] = this.straight.get(i);
      return n > 0 ? out : null;
    }

    // Every triangle of the mesh surface (flat x, y, z, three per triangle).
    debugTriangles() {
      const out = [];
      if (!this.mesh) return new Float32Array(0);
      const m = this.mesh;
      for (let t = 0; t < m.getMaxTiles(); ++t) {
        const tile = m.getTile(t);
        const header = tile.get_header();
        if (!header || this.R.getPointer(header) === 0) continue;
        const polyCount = header.get_polyCount();
        for (let i = 0; i < polyCount; ++i) {
          const poly = tile.get_polys(i);
          if (poly.getType() === 1) continue;  // off-mesh connection
          const pd = tile.get_detailMeshes(i);
          const vertCount = poly.get_vertCount();
          for (let j = 0; j < pd.get_triCount(); ++j) {
            const tri = (pd.get_triBase() + j) * 4;
            for (let k = 0; k < 3; ++k) {
              const v = tile.get_detailTris(tri + k);
              if (v < vertCount) {
                const vi = poly.get_verts(v) * 3;
                out.push(tile.get_verts(vi), tile.get_verts(vi + 1), tile.get_verts(vi + 2));
              } else {
                const vi = (pd.get_vertBase() + v - vertCount) * 3;
                out.push(tile.get_detailVerts(vi), tile.get_detailVerts(vi + 1), tile.get_detailVerts(vi + 2));
              }
            }
          }
        }
      }
      return new Float32Array(out);
    }

    crowdParams(radius, height, speed, accel) {
      const p = new this.R.dtCrowdAgentParams();
      p.set_radius(Math.max(radius, 0.05));
      p.set_height(Math.max(height, 0.1));
      p.set_maxAcceleration(Math.max(accel, 0));
      p.set_maxSpeed(Math.max(speed, 0));
      p.set_collisionQueryRange(p.get_radius() * 12);
      p.set_pathOptimizationRange(p.get_radius() * 30);
      p.set_separationWeight(2);
      p.set_updateFlags(kCrowdFlags);
      p.set_obstacleAvoidanceType(0);
      p.set_queryFilterType(0);
      return p;
    }

    agent(id) {
      if (!this.crowd || id < 0 || id >= this.crowd.getAgentCount()) return null;
      const ag = this.crowd.getEditableAgent(id);
      return ag && ag.get_active() ? ag : null;
    }

    addAgent(p, radius, height, speed, accel) {
      if (!this.crowd) return -1;
      const on = [0, 0, 0];
      if (!this.nearest(p, this.agentExtents(), on)) return -1;
      const params = this.crowdParams(radius, height, speed, accel);
      const id = this.crowd.addAgent(on, params);
      this.R.destroy(params);
      return id;
    }

    removeAgent(id) {
      if (this.agent(id)) this.crowd.removeAgent(id);
    }

    setParams(id, radius, height, speed, accel) {
      if (!this.agent(id)) return;
      const params = this.crowdParams(radius, height, speed, accel);
      this.crowd.updateAgentParameters(id, params);
      this.R.destroy(params);
    }

    setTarget(id, target) {
      if (!this.agent(id)) return false;
      const on = [0, 0, 0];
      const ref = this.nearestAnywhere(target, on);
      return ref !== 0 && this.crowd.requestMoveTarget(id, ref, on);
    }

    clearTarget(id) {
      if (this.agent(id)) this.crowd.resetMoveTarget(id);
    }

    static zeroVelocity(ag) {
      for (let i = 0; i < 3; ++i) {
        ag.set_vel(i, 0);
        ag.set_dvel(i, 0);
        ag.set_nvel(i, 0);
      }
    }

    // Moves the agent to p keeping its target: onto the mesh surface for a
    // small push (the crowd's next update moves the corridor after it), by a
    // jump for anything else.
    place(id, p) {
      const ag = this.agent(id);
      if (!ag) return;
      const on = [0, 0, 0];
      const ref = this.nearest(p, this.agentExtents(), on);
      if (!ref) return;
      const dx = p[0] - ag.get_npos(0), dz = p[2] - ag.get_npos(2);
      const valid = ag.get_targetState() === this.R.DT_CROWDAGENT_TARGET_VALID;
      if (Math.hypot(dx, dz) < 1.0 && valid) {
        for (let i = 0; i < 3; ++i) ag.set_npos(i, on[i]);
        return;
      }
      ag.get_corridor().reset(ref, on);
      ag.get_boundary().reset();
      for (let i = 0; i < 3; ++i) ag.set_npos(i, on[i]);
      RecastNav.zeroVelocity(ag);
      ag.set_state(this.R.DT_CROWDAGENT_STATE_WALKING);
      const tref = ag.get_targetRef();
      if (ag.get_targetState() !== this.R.DT_CROWDAGENT_TARGET_NONE && tref) {
        const tpos = [ag.get_targetPos(0), ag.get_targetPos(1), ag.get_targetPos(2)];
        this.crowd.requestMoveTarget(id, tref, tpos);
      }
    }

    halt(id) {
      const ag = this.agent(id);
      if (ag) RecastNav.zeroVelocity(ag);
    }

    // Writes position, velocity, has_path, pending and remaining into `out`
    // (nine numbers); false for an unknown agent.
    state(id, out) {
      const ag = this.agent(id);
      if (!ag) return false;
      const R = this.R;
      for (let i = 0; i < 3; ++i) {
        out[i] = ag.get_npos(i);
        out[3 + i] = ag.get_vel(i);
      }
      const ts = ag.get_targetState();
      const pending = ts === R.DT_CROWDAGENT_TARGET_REQUESTING || ts === R.DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                      ts === R.DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
      const hasPath = ts === R.DT_CROWDAGENT_TARGET_VALID;
      out[6] = hasPath ? 1 : 0;
      out[7] = pending ? 1 : 0;
      out[8] = hasPath ? this.remaining(ag, [out[0], out[1], out[2]]) : 0;
      return true;
    }

    // Length of the straight path from the agent to its target.
    remaining(ag, pos) {
      const target = [ag.get_targetPos(0), ag.get_targetPos(1), ag.get_targetPos(2)];
      const direct = Math.hypot(target[0] - pos[0], target[1] - pos[1], target[2] - pos[2]);
      const start = [0, 0, 0];
      const ra = this.nearest(pos, this.agentExtents(), start);
      const rb = ag.get_targetRef();
      if (!ra || !rb) return direct;
      const pts = this.straightPath(ra, rb, start, target);
      if (!pts) return direct;
      let d = Math.hypot(pts[0] - pos[0], pts[1] - pos[1], pts[2] - pos[2]);
      for (let i = 3; i < pts.length; i += 3)
        d += Math.hypot(pts[i] - pts[i - 3], pts[i + 1] - pts[i - 2], pts[i + 2] - pts[i - 1]);
      return d;
    }

    update(dt) {
      if (this.crowd && dt > 0) this.crowd.update(dt, null);
    }
  }

  root.RecastNav = RecastNav;
})(typeof globalThis !== 'undefined' ? globalThis : this);
